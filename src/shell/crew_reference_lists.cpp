/*
 * Holds the fixed reference lists of crew ranks and nationalities. Each function builds its list
 * once, in a function-local static on its first call, and returns a reference to it. That
 * reference stays valid until the program ends, so callers may keep it and index into it without
 * copying. The two department lists give ranks by seniority, the rank table pairs titles with a
 * group number, and the nationality list is plain sorted text. Nothing in this code links one list
 * to another.
 */
#include "shell/crew_reference_lists.h"

namespace shell {

// The deck list also carries the galley and mess ranks (cooks, stewards, messman), so its rank
// order covers them too. Its 19 titles run from MASTER at position 0 to DECK TRAINEE at position
// 18. Inserting a title in the middle shifts the position, and so the rank order, of every title
// after it.
const QStringList& DeckRankTitles() {
    static const QStringList titles = {
        QStringLiteral("MASTER"),        QStringLiteral("CH. OFFICER"),
        QStringLiteral("2ND OFFICER"),   QStringLiteral("3RD OFFICER"),
        QStringLiteral("JR. OFFICER"),   QStringLiteral("DECK CADET"),
        QStringLiteral("RADIO OFFICER"), QStringLiteral("BOSUN"),
        QStringLiteral("PUMPMAN"),       QStringLiteral("A/B SEAMAN"),
        QStringLiteral("O/S SEAMAN"),    QStringLiteral("DECK FITTER"),
        QStringLiteral("DECK BOY"),      QStringLiteral("CH. COOK"),
        QStringLiteral("2ND COOK"),      QStringLiteral("CH. STEWARD"),
        QStringLiteral("STEWARD"),       QStringLiteral("MESSMAN"),
        QStringLiteral("DECK TRAINEE"),
    };
    return titles;
}

// Holds 14 titles, with CH. ENGINEER at position 0. ELECTRO-TECH OFFICER, at 20 characters, is the
// longest title in any of these lists.
const QStringList& EngineRankTitles() {
    static const QStringList titles = {
        QStringLiteral("CH. ENGINEER"),
        QStringLiteral("2ND ENGINEER"),
        QStringLiteral("3RD ENGINEER"),
        QStringLiteral("4TH ENGINEER"),
        QStringLiteral("JR. ENGINEER"),
        QStringLiteral("ENGINE CADET"),
        QStringLiteral("ELECTRO-TECH OFFICER"),
        QStringLiteral("ELECTRICIAN"),
        QStringLiteral("FITTER"),
        QStringLiteral("MOTORMAN"),
        QStringLiteral("OILER"),
        QStringLiteral("WIPER"),
        QStringLiteral("ENGINE BOY"),
        QStringLiteral("ENGINE TRAINEE"),
    };
    return titles;
}

// Holds 33 entries: one in group 0, twelve in group 1, thirteen in group 2 and seven in group 3.
// The titles do not copy the department lists throughout. CADET and TRAINEE stand where the deck
// list has DECK CADET and DECK TRAINEE, and SUPERNUMERARY is in neither list. The cook, steward
// and messman ranks, listed under deck above, fall in group 3 here. The char pointers point at
// string literals, which live for the whole program.
const std::vector<RankGroupEntry>& RankTableEntries() {
    static const std::vector<RankGroupEntry> entries = {
        {"MASTER", 0},        {"CH. OFFICER", 1},
        {"2ND OFFICER", 1},   {"3RD OFFICER", 1},
        {"CADET", 1},         {"JR. OFFICER", 1},
        {"RADIO OFFICER", 1}, {"BOSUN", 1},
        {"PUMPMAN", 1},       {"A/B SEAMAN", 1},
        {"O/S SEAMAN", 1},    {"DECK FITTER", 1},
        {"DECK BOY", 1},      {"CH. ENGINEER", 2},
        {"2ND ENGINEER", 2},  {"3RD ENGINEER", 2},
        {"4TH ENGINEER", 2},  {"JR. ENGINEER", 2},
        {"ENGINE CADET", 2},  {"ELECTRO-TECH OFFICER", 2},
        {"ELECTRICIAN", 2},   {"FITTER", 2},
        {"MOTORMAN", 2},      {"OILER", 2},
        {"WIPER", 2},         {"ENGINE BOY", 2},
        {"CH. COOK", 3},      {"2ND COOK", 3},
        {"CH. STEWARD", 3},   {"STEWARD", 3},
        {"MESSMAN", 3},       {"TRAINEE", 3},
        {"SUPERNUMERARY", 3},
    };
    return entries;
}

// The names are sorted by character code rather than by a locale's collation. The hyphen sorts
// before any letter, so I-Kiribati comes before Icelandic. A new name must go in at its place in
// that order. The longest name now, Sierra Leonean, has 14 characters.
const QStringList& Nationalities() {
    static const QStringList names = {
        QStringLiteral("Albanian"),      QStringLiteral("Algerian"),
        QStringLiteral("American"),      QStringLiteral("Angolan"),
        QStringLiteral("Argentine"),     QStringLiteral("Australian"),
        QStringLiteral("Austrian"),      QStringLiteral("Bahamian"),
        QStringLiteral("Bangladeshi"),   QStringLiteral("Barbadian"),
        QStringLiteral("Belarusian"),    QStringLiteral("Belgian"),
        QStringLiteral("Brazilian"),     QStringLiteral("British"),
        QStringLiteral("Bulgarian"),     QStringLiteral("Burmese"),
        QStringLiteral("Cambodian"),     QStringLiteral("Cameroonian"),
        QStringLiteral("Canadian"),      QStringLiteral("Cape Verdean"),
        QStringLiteral("Chilean"),       QStringLiteral("Chinese"),
        QStringLiteral("Colombian"),     QStringLiteral("Congolese"),
        QStringLiteral("Costa Rican"),   QStringLiteral("Croatian"),
        QStringLiteral("Cuban"),         QStringLiteral("Cypriot"),
        QStringLiteral("Czech"),         QStringLiteral("Danish"),
        QStringLiteral("Dominican"),     QStringLiteral("Dutch"),
        QStringLiteral("Ecuadorian"),    QStringLiteral("Egyptian"),
        QStringLiteral("Emirati"),       QStringLiteral("Eritrean"),
        QStringLiteral("Estonian"),      QStringLiteral("Ethiopian"),
        QStringLiteral("Fijian"),        QStringLiteral("Filipino"),
        QStringLiteral("Finnish"),       QStringLiteral("French"),
        QStringLiteral("Gambian"),       QStringLiteral("Georgian"),
        QStringLiteral("German"),        QStringLiteral("Ghanaian"),
        QStringLiteral("Greek"),         QStringLiteral("Guinean"),
        QStringLiteral("Hungarian"),     QStringLiteral("I-Kiribati"),
        QStringLiteral("Icelandic"),     QStringLiteral("Indian"),
        QStringLiteral("Indonesian"),    QStringLiteral("Iranian"),
        QStringLiteral("Iraqi"),         QStringLiteral("Irish"),
        QStringLiteral("Israeli"),       QStringLiteral("Italian"),
        QStringLiteral("Ivorian"),       QStringLiteral("Jamaican"),
        QStringLiteral("Japanese"),      QStringLiteral("Jordanian"),
        QStringLiteral("Kenyan"),        QStringLiteral("Korean"),
        QStringLiteral("Kuwaiti"),       QStringLiteral("Latvian"),
        QStringLiteral("Lebanese"),      QStringLiteral("Liberian"),
        QStringLiteral("Libyan"),        QStringLiteral("Lithuanian"),
        QStringLiteral("Malagasy"),      QStringLiteral("Malaysian"),
        QStringLiteral("Maltese"),       QStringLiteral("Mauritian"),
        QStringLiteral("Mexican"),       QStringLiteral("Montenegrin"),
        QStringLiteral("Moroccan"),      QStringLiteral("Mozambican"),
        QStringLiteral("Namibian"),      QStringLiteral("Nepalese"),
        QStringLiteral("New Zealander"), QStringLiteral("Nigerian"),
        QStringLiteral("Norwegian"),     QStringLiteral("Pakistani"),
        QStringLiteral("Panamanian"),    QStringLiteral("Peruvian"),
        QStringLiteral("Polish"),        QStringLiteral("Portuguese"),
        QStringLiteral("Romanian"),      QStringLiteral("Russian"),
        QStringLiteral("Samoan"),        QStringLiteral("Senegalese"),
        QStringLiteral("Serbian"),       QStringLiteral("Sierra Leonean"),
        QStringLiteral("Singaporean"),   QStringLiteral("South African"),
        QStringLiteral("Spanish"),       QStringLiteral("Sri Lankan"),
        QStringLiteral("Swedish"),       QStringLiteral("Syrian"),
        QStringLiteral("Tanzanian"),     QStringLiteral("Thai"),
        QStringLiteral("Tunisian"),      QStringLiteral("Turkish"),
        QStringLiteral("Tuvaluan"),      QStringLiteral("Ukrainian"),
        QStringLiteral("Venezuelan"),    QStringLiteral("Vietnamese"),
    };
    // Like the other lists, it is returned as a const reference; a caller that needs a changed
    // list must work on its own copy.
    return names;
}

} // namespace shell
