/*
 * Builds the calculator dialog and passes its buttons and keystrokes to a CalculatorEngine, which
 * holds all the arithmetic and the text shown. Each button's clicked signal calls one engine
 * method and then refresh, which copies the engine's readout and heading into the two labels.
 * keyPressEvent does the same through TypeCalculatorKey. The constructor lays out the keypad and
 * five conversion panels with panel and makes every button through key. It then fixes the size and
 * position and sets a tab order that follows the grid rather than creation order.
 */
#include "tools/calculator/calculator.h"

#include "lib/locale_info.h"
#include "lib/window_helpers.h"
#include "shell/program_state.h"
#include "tools/calculator/calculator_keys.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tools {
namespace {

const QColor kPanelColour(220, 220, 240);

// Makes a titled, coloured frame and hands back its inner grid through the grid reference. With
// fill the grid takes all spare height; otherwise a stretch below keeps the buttons at the top.
QFrame* panel(QWidget* parent, const QString& title, QGridLayout*& grid, bool fill = false) {
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, kPanelColour);
    frame->setPalette(palette);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(3, 2, 3, 3);
    layout->setSpacing(2);
    auto* heading = new QLabel(title, frame);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    grid = new QGridLayout;
    grid->setSpacing(2);
    layout->addLayout(grid, fill ? 1 : 0);
    if (!fill)
        layout->addStretch(1);
    return frame;
}

// Falls back to '.' when the locale gives no separator, so the engine always has a character to
// insert.
QChar decimalSeparator() {
    const QString sep = lib::Locale().decimalSep;
    return sep.isEmpty() ? QLatin1Char('.') : sep.at(0);
}

} // namespace

Calculator::Calculator(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      engine_(decimalSeparator()) {
    setObjectName(QStringLiteral("Calculator"));
    setWindowTitle(QStringLiteral("  Calculator"));
    QFont small = font();
    // The font is one and a half points smaller, but never below 7 points.
    small.setPointSizeF(qMax(7.0, small.pointSizeF() - 1.5));
    setFont(small);
    auto* outer = new QGridLayout(this);
    outer->setContentsMargins(3, 3, 3, 3);
    outer->setSpacing(3);

    // Keypad panel.
    QGridLayout* keys = nullptr;
    QFrame* keypad = panel(this, QStringLiteral("  Calculator"), keys, true);
    // The heading is the only label in the keypad at this moment. readout_ is created after this
    // lookup; otherwise findChild could return it instead.
    heading_ = keypad->findChild<QLabel*>();
    heading_->setObjectName(QStringLiteral("lblHdg0"));
    readout_ = new QLabel(keypad);
    readout_->setObjectName(QStringLiteral("Readout"));
    readout_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    readout_->setAutoFillBackground(true);
    readout_->setFrameShape(QFrame::Box);
    QPalette yellow = readout_->palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 0));
    readout_->setPalette(yellow);
    QFont readoutFont(QStringLiteral("Arial"), 12);
    readoutFont.setBold(true);
    readout_->setFont(readoutFont);
    // The readout spans all five columns of row 0.
    keys->addWidget(readout_, 0, 0, 1, 5);
    // Row and column of each digit, indexed by its value: 7, 8 and 9 sit on row 1, and 0 is alone
    // at row 4, column 0.
    const int digitPlace[10][2] = {{4, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 0},
                                   {2, 1}, {2, 2}, {1, 0}, {1, 1}, {1, 2}};
    for (int d = 0; d < 10; ++d) {
        QPushButton* b = key(QStringLiteral("Number%1").arg(d), QString::number(d),
                             QStringLiteral("Click no. %1").arg(d));
        keys->addWidget(b, digitPlace[d][0], digitPlace[d][1]);
        // d is captured by value, so each button keeps its own digit.
        connect(b, &QPushButton::clicked, this, [this, d] {
            engine_.digit(d);
            refresh();
        });
    }
    struct Op {
        QString caption, tip;
        int row, col, span;
    };
    // The index gives the object name: Operator0 is /, Operator1 +, Operator2 X, Operator3 - and
    // Operator4 =, which spans two columns. The tab list below relies on these names.
    const Op ops[] = {{QStringLiteral("/"), QStringLiteral("Click to Divide"), 3, 4, 1},
                      {QStringLiteral("+"), QStringLiteral("Click to Add"), 2, 3, 1},
                      {QStringLiteral("X"), QStringLiteral("Click to Multiply"), 3, 3, 1},
                      {QStringLiteral("-"), QStringLiteral("Click to Minus"), 2, 4, 1},
                      {QStringLiteral("="), QStringLiteral("Click to Calc"), 4, 3, 2}};
    for (int i = 0; i < 5; ++i) {
        const Op& op = ops[i];
        QPushButton* b = key(QStringLiteral("Operator%1").arg(i), op.caption, op.tip);
        keys->addWidget(b, op.row, op.col, 1, op.span);
        // The caption is copied because op refers into a local array that is gone when the
        // constructor returns; the engine tells the operators apart by this caption.
        const QString caption = op.caption;
        connect(b, &QPushButton::clicked, this, [this, caption] {
            engine_.operatorKey(caption);
            refresh();
        });
    }
    // Ties a button to a parameterless engine method through a member pointer, followed by refresh
    // like every other key.
    auto simpleKey = [&](const QString& name, const QString& caption, const QString& tip, int row,
                         int col, void (CalculatorEngine::*action)()) {
        QPushButton* b = key(name, caption, tip);
        keys->addWidget(b, row, col);
        connect(b, &QPushButton::clicked, this, [this, action] {
            (engine_.*action)();
            refresh();
        });
    };
    simpleKey(QStringLiteral("Cancel"), QStringLiteral("C"), QStringLiteral("Click to Clear"), 1, 3,
              &CalculatorEngine::clear);
    simpleKey(QStringLiteral("CancelEntry"), QStringLiteral("CE"),
              QStringLiteral("Click to Clear All"), 1, 4, &CalculatorEngine::clearEntry);
    simpleKey(QStringLiteral("Decimals"), QString(decimalSeparator()),
              QStringLiteral("Click for Decimal"), 4, 1, &CalculatorEngine::decimalKey);
    simpleKey(QStringLiteral("Percent"), QStringLiteral("%"), QStringLiteral("Click for Percent %"),
              4, 2, &CalculatorEngine::percentKey);
    // The keys fill their panel, as on a desk calculator.
    for (QPushButton* b : keypad->findChildren<QPushButton*>())
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    outer->addWidget(keypad, 0, 0, 2, 1);

    // Conversion panels.
    struct Panel {
        ConversionPanel id;
        QString title, name;
        int row, col, columns;
    };
    // Temp goes under the keypad in column 0, which the keypad's two-row span leaves free; Close
    // shares row 2 with it in columns 1 and 2.
    const Panel panels[] = {
        {ConversionPanel::Volume, QStringLiteral("  Volume"), QStringLiteral("cmdVol"), 0, 1, 2},
        {ConversionPanel::Length, QStringLiteral("  Length"), QStringLiteral("cmdUKey"), 0, 2, 2},
        {ConversionPanel::Temp, QStringLiteral("  Temp"), QStringLiteral("cmdTemp"), 2, 0, 2},
        {ConversionPanel::Weight, QStringLiteral("  Weight"), QStringLiteral("cmdWt"), 1, 1, 2},
        {ConversionPanel::Hydrostatics, QStringLiteral(" Hydrostatics"), QStringLiteral("cmdHyd"),
         1, 2, 2},
    };
    for (const Panel& p : panels) {
        QGridLayout* grid = nullptr;
        QFrame* frame = panel(this, p.title, grid);
        for (int i = 0; i < ConversionCount(p.id); ++i) {
            const QString caption = ConversionOf(p.id, i).caption;
            QPushButton* b = key(p.name + QString::number(i), caption,
                                 QStringLiteral("Click to Convert ") + caption);
            // Buttons fill the grid row by row: with two columns, index 3 lands at row 1, column
            // 1.
            grid->addWidget(b, i / p.columns, i % p.columns);
            const ConversionPanel id = p.id;
            connect(b, &QPushButton::clicked, this, [this, id, i] {
                engine_.convert(id, i);
                refresh();
            });
        }
        outer->addWidget(frame, p.row, p.col);
    }
    auto* cmdExit =
        key(QStringLiteral("cmdExit"), QStringLiteral("&Close"), QStringLiteral("Click to Exit"));
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    outer->addWidget(cmdExit, 2, 1, 1, 2, Qt::AlignCenter);

    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kPanelColour);
    setPalette(palette);
    // The twip sizes are converted to pixels. The dialog is at least that large, and never smaller
    // than its layout asks for.
    setFixedSize(sizeHint().expandedTo(QSize(6180, 4620) / lib::kTwipsPerPixel));
    lib::CenterForm(this);
    // CenterForm sets the horizontal place; the top is then put 1500 twips down.
    move(x(), 1500 / lib::kTwipsPerPixel);
    // Tab in reading order: the keypad row by row, the conversion panels as they stand, Close.
    QList<QPushButton*> order;
    // The keypad row by row, in the order the grid shows the keys, which differs from the order
    // they were created.
    for (const char* name :
         {"Number7", "Number8", "Number9", "Cancel", "CancelEntry", "Number4", "Number5", "Number6",
          "Operator1", "Operator3", "Number1", "Number2", "Number3", "Operator2", "Operator0",
          "Number0", "Decimals", "Percent", "Operator4"})
        order << findChild<QPushButton*>(QString::fromLatin1(name));
    for (const QString& prefix :
         {QStringLiteral("cmdVol"), QStringLiteral("cmdUKey"), QStringLiteral("cmdWt"),
          QStringLiteral("cmdHyd"), QStringLiteral("cmdTemp")})
        for (int i = 0; QPushButton* b = findChild<QPushButton*>(prefix + QString::number(i)); ++i)
            order << b;
    order << cmdExit;
    // Chains each button to the next, ending at Close.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    refresh();
    setFocus();
}

void Calculator::keyPressEvent(QKeyEvent* event) {
    // Shift gives + * % on most keyboards; with Ctrl or Alt the key is not the keypad's.
    const Qt::KeyboardModifiers mods =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods == Qt::NoModifier && TypeCalculatorKey(engine_, event->key(), event->text())) {
        refresh();
        event->accept();
        return;
    }
    // Keys the engine did not take go to QDialog, so Escape still closes the window.
    QDialog::keyPressEvent(event);
}

QPushButton* Calculator::key(const QString& name, const QString& caption, const QString& tip) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setToolTip(tip);
    // Tab reaches every key, a click leaves the focus where it was; Space presses the key that
    // has the focus, while Return always gives the result.
    b->setFocusPolicy(Qt::TabFocus);
    // Without autoDefault, a focused button does not take Return as a press of itself.
    b->setAutoDefault(false);
    lib::SetHandCursor(b, shell::state().CursorIconFile);
    return b;
}

void Calculator::refresh() {
    // Every engine call is followed by this, so the labels always show the engine's current text.
    readout_->setText(engine_.readout());
    heading_->setText(engine_.heading());
}

} // namespace tools
