# Copies the built templates into the Forms folder of the program folder.
#
# In: TARVOREST_FORMS_SOURCE (the built Forms folder) and CMAKE_INSTALL_PREFIX (the program
# folder). The ship list and the ship selection list hold the user's vessel name and flag, so
# an installed copy of either is kept. Nothing outside Forms/ is touched.
if(NOT DEFINED TARVOREST_FORMS_SOURCE OR NOT IS_DIRECTORY "${TARVOREST_FORMS_SOURCE}")
    message(FATAL_ERROR "No built Forms folder: '${TARVOREST_FORMS_SOURCE}'")
endif()
set(keep_when_present "QCrewShips.vts" "QShipList.vts")
set(dest "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/Forms")
file(MAKE_DIRECTORY "${dest}")
file(GLOB templates LIST_DIRECTORIES false RELATIVE "${TARVOREST_FORMS_SOURCE}"
     "${TARVOREST_FORMS_SOURCE}/*.vts")
foreach(name IN LISTS templates)
    list(FIND keep_when_present "${name}" keep_index)
    if(keep_index GREATER -1 AND EXISTS "${dest}/${name}")
        message(STATUS "Keeping: ${dest}/${name}")
        continue()
    endif()
    message(STATUS "Installing: ${dest}/${name}")
    # Copied beside the old file and renamed over it, so an interrupted install never leaves
    # a half-written template; a copy that fails (a full disk) leaves no part behind either.
    file(COPY_FILE "${TARVOREST_FORMS_SOURCE}/${name}" "${dest}/${name}.part" RESULT copied)
    if(NOT copied EQUAL 0)
        file(REMOVE "${dest}/${name}.part")
        message(FATAL_ERROR "Cannot install ${dest}/${name}: ${copied}")
    endif()
    file(RENAME "${dest}/${name}.part" "${dest}/${name}" RESULT renamed)
    if(NOT renamed EQUAL 0)
        file(REMOVE "${dest}/${name}.part")
        message(FATAL_ERROR "Cannot install ${dest}/${name}: ${renamed}")
    endif()
endforeach()
