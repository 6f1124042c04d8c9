/*
 * Keeps a process-wide map from a font's key to a store of texts already laid out in that font,
 * each as a prepared QStaticText with its measured width. One running count of entries, across all
 * fonts, lets trimLaidOutTexts drop everything once it passes 50000. Clearing destroys the stores,
 * so every reference from of or get ends.
 */
#include "sheet/view/laid_out_texts.h"

#include <memory>
#include <unordered_map>

namespace sheet {

namespace {
struct Stores {
    std::unordered_map<QString, std::unique_ptr<LaidOutTexts>> fonts;
    int entries = 0;
};

Stores& stores() {
    static Stores s;
    return s;
}

// A grid scrolled through a large book would otherwise keep every text it ever showed.
constexpr int kMaxEntries = 50000;
} // namespace

LaidOutTexts::LaidOutTexts(const QFont& font, const QPaintDevice* device)
    : font_(font), metrics_(font, device) {}

LaidOutTexts& LaidOutTexts::of(const QFont& font, const QPaintDevice* device) {
    // Fonts with equal keys share a store even when a later caller passes another device. Only the
    // first caller's device sets the metrics.
    auto& slot = stores().fonts[font.key()];
    if (!slot)
        slot.reset(new LaidOutTexts(font, device));
    return *slot;
}

const LaidOutText& LaidOutTexts::get(const QString& text) {
    auto it = texts_.find(text);
    if (it == texts_.end()) {
        LaidOutText entry;
        entry.text.setText(text);
        entry.text.setTextFormat(Qt::PlainText);
        entry.text.setPerformanceHint(QStaticText::AggressiveCaching);
        // The text is prepared once with an identity transform. Its width comes from the store's
        // metrics, not from the static text.
        entry.text.prepare(QTransform(), font_);
        entry.width = metrics_.horizontalAdvance(text);
        it = texts_.insert(text, entry);
        // Counted here rather than per store, because the limit covers all fonts together.
        ++stores().entries;
    }
    return *it;
}

void trimLaidOutTexts() {
    if (stores().entries > kMaxEntries)
        clearLaidOutTexts();
}

void clearLaidOutTexts() {
    stores().fonts.clear();
    stores().entries = 0;
}

} // namespace sheet
