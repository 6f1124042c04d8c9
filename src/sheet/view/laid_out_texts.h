#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStaticText>

namespace sheet {

struct LaidOutText {
    QStaticText text;
    double width = 0;
};

// Texts of one font laid out once and kept for later paints: repainting a grid mostly shows
// the same texts again, and laying them out is most of the cost of a paint.
class LaidOutTexts {
public:
    // The store of a font (by its key), shared by every grid on the screen.
    static LaidOutTexts& of(const QFont& font, const QPaintDevice* device);
    const LaidOutText& get(const QString& text);

private:
    LaidOutTexts(const QFont& font, const QPaintDevice* device);
    QFont font_;
    QFontMetricsF metrics_;
    QHash<QString, LaidOutText> texts_;
};

// Empties the stores when they have grown large; call only between paints, as it ends every
// reference into them.
void trimLaidOutTexts();
// Empties them outright.
void clearLaidOutTexts();

} // namespace sheet
