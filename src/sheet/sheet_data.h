#pragma once

#include "sheet/shared_text.h"
#include "sheet/style.h"
#include "sheet/value.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace sheet {

constexpr int kMaxRows = 65536;
constexpr int kMaxCols = 256;
constexpr int kDefaultColumnWidth = 2340; // 1/256 of a character: 9.14 characters
constexpr int kDefaultRowHeight = 255;    // twips

struct Formula; // parsed formula, owned by the cell; see formula/formula.h

// A crew workbook holds over 100,000 cells, most of them blank: a cell's value is kept in
// its own 24 bytes (a text shared on the heap) rather than as a whole Value.
struct Cell {
    Cell();
    ~Cell();
    Cell(Cell&& other) noexcept;
    Cell& operator=(Cell&& other) noexcept;

    // The constant, or the formula's last result.
    ValueKind kind() const { return kind_; }
    bool hasValue() const { return kind_ != ValueKind::Empty; }
    bool isNumber() const { return kind_ == ValueKind::Number; }
    bool isText() const { return kind_ == ValueKind::Text; }
    // The number, also 1 / 0 for a Boolean; 0 for any other kind.
    double number() const {
        return kind_ == ValueKind::Number || kind_ == ValueKind::Boolean ? number_ : 0.0;
    }
    const QString& text() const { return kind_ == ValueKind::Text ? text_.text() : kNoText; }
    ErrorCode error() const { return error_; }
    Value value() const;
    void setValue(const Value& value);
    void setText(const SharedText& text); // a text, shared with whatever holds it
    void clearValue();

    bool isBlank() const { return kind_ == ValueKind::Empty && !formula; }

    // The members in this order pack into 24 bytes.
private:
    void takeValue(Cell& other); // from a cell left without a value, into one without

    union {
        double number_;
        SharedText text_; // while kind_ is Text
    };

public:
    std::unique_ptr<Formula> formula;
    std::uint32_t style = 0;
    bool dirty = false; // formula result out of date

private:
    ValueKind kind_ = ValueKind::Empty;
    ErrorCode error_ = ErrorCode::None;
};
static_assert(sizeof(void*) != 8 || sizeof(Cell) == 24);

struct Range {
    int row1 = 1, col1 = 1, row2 = 1, col2 = 1;
    bool contains(int r, int c) const { return r >= row1 && r <= row2 && c >= col1 && c <= col2; }
    bool operator==(const Range&) const = default;
};

enum class ObjectType : std::uint8_t { Button = 1, CheckBox = 2, DropDown = 3 };

// A control drawn over the sheet. Its rectangle is in column and row coordinates:
// x 1.0 is the left edge of column 1, y 2.5 the middle of row 2.
struct SheetObject {
    ObjectType type = ObjectType::Button;
    double x1 = 1, y1 = 1, x2 = 2, y2 = 2;
    QString text;
    QStringList items;
    int value = 0; // selected item from 0, or 0/1 for a check box
    bool enabled = true;
    bool visible = true;
    int linkedRow = 0, linkedCol = 0; // 0: no linked cell
};

struct PageSetup {
    QString printArea; // "Sheet1!$A$1:$BC$45,$A$51:$BC$106"
    int paper = 9;     // Excel paper codes: 1 Letter, 5 Legal, 9 A4
    bool landscape = false;
    double leftMargin = 0.75, rightMargin = 0.75; // inches
    double topMargin = 1.0, bottomMargin = 1.0;
    double headerMargin = 0.5, footerMargin = 0.5;
    int scale = 100;      // per cent
    int fitWidth = 0;     // pages across, 0: use the scale
    int fitHeight = 0;    // pages down, 0: as many as needed
    bool centerH = false; // centre horizontally on the page
    bool centerV = false;
    bool gridlines = false;
    bool headings = false;
    bool blackAndWhite = false;
    QString header, footer;
    // Rows printed again at the top of every page that begins below them; 0: none.
    int titleFirstRow = 0, titleLastRow = 0;
    bool hasTitleRows() const { return titleFirstRow > 0; }
    bool operator==(const PageSetup&) const = default;
};

struct SheetData {
    QString name;
    std::vector<std::vector<Cell>> rows; // rows[r - 1][c - 1], each row only as long as used
    std::vector<std::uint32_t> columnStyles = std::vector<std::uint32_t>(kMaxCols, 0);
    std::vector<int> columnWidths = std::vector<int>(kMaxCols, kDefaultColumnWidth);
    std::vector<bool> columnHidden = std::vector<bool>(kMaxCols, false);
    std::vector<int> rowHeights; // twips, indexed r - 1; missing entries are the default
    std::vector<Range> merges;
    std::vector<SheetObject> objects; // object n is objects[n - 1]
    std::vector<QString> columnTexts; // custom heading texts, indexed c - 1
    std::vector<QString> rowTexts;
    PageSetup page;
    // The look of the row and column headings, set while the headings are selected.
    std::uint32_t headingStyle = 0;
    bool headingStyled = false;
    bool headingsSelected = false;

    // View state
    int activeRow = 1, activeCol = 1;
    Range selection;
    int topRow = 1, leftCol = 1;
    int minRow = 1, maxRow = kMaxRows, minCol = 1, maxCol = kMaxCols;

    const Cell* find(int r, int c) const {
        if (r - 1 >= int(rows.size()))
            return nullptr;
        const auto& row = rows[r - 1];
        return c - 1 < int(row.size()) ? &row[c - 1] : nullptr;
    }
    Cell* find(int r, int c) {
        return const_cast<Cell*>(static_cast<const SheetData*>(this)->find(r, c));
    }
    int rowHeight(int r) const {
        return r - 1 < int(rowHeights.size()) && rowHeights[r - 1] > 0 ? rowHeights[r - 1]
                                                                       : kDefaultRowHeight;
    }
    int usedRowCount() const { return int(rows.size()); }
};

} // namespace sheet
