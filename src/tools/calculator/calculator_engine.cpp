/*
 * Holds the calculator's arithmetic as a small state machine over the readout text, along with the
 * unit conversion tables and the feet.inches helpers the length conversions use. Each key method
 * rewrites readout_ and heading_. inputMode_ tells whether a number is being typed (NUMS), whether
 * a minus sign waits for one (NEG), or whether something else came last. opCount_ counts the
 * operands taken; a second operand makes the pending operator act on firstValue_. readoutValue
 * turns the text back into a number, while generalText and fixedText turn numbers into text with
 * the locale separator.
 */
#include "tools/calculator/calculator_engine.h"

#include "lib/messages.h"

#include <cmath>
#include <vector>

namespace tools {
namespace {

const QString kNums = QStringLiteral("NUMS");
const QString kNeg = QStringLiteral("NEG");
const QString kTitle = QStringLiteral("Calculator");
const QString kHeading = QStringLiteral(" Calculator");

// Length results are held in single precision, as the feet.inches helpers work.
double single(double value) {
    // Rounds through float, keeping about seven significant digits, so these results agree with
    // FeetToFeetInches and FeetInchesToFeet.
    return double(float(value));
}

// Each entry holds a caption, a conversion and the decimals shown. The order is the button index:
// Length entries 2 and 3 take feet.inches input, which convert relies on.
const std::vector<Conversion>& panelConversions(ConversionPanel panel) {
    static const std::vector<Conversion> volume = {
        {QStringLiteral("m3/Bbls"), [](double x) { return x * 6.28981; }, 1},
        {QStringLiteral("m3/Ft3"), [](double x) { return x * 35.3147; }, 1},
        {QStringLiteral("Bbls/m3"), [](double x) { return x * (1 / 6.28981); }, 3},
        {QStringLiteral("Bbls/Ft3"), [](double x) { return x * 5.6158; }, 1},
        {QStringLiteral("Ft3/m3"), [](double x) { return x * 0.0283169; }, 3},
        {QStringLiteral("Ft3/Bbls"), [](double x) { return x * 0.178108; }, 1},
    };
    static const std::vector<Conversion> length = {
        {QStringLiteral("Mtrs to Ft.inch"),
         [](double x) { return double(FeetToFeetInches(float(x * 3.2808))); }, 3},
        {QStringLiteral("Mtrs to Ft.dml"), [](double x) { return single(x * 3.2808); }, 3},
        {QStringLiteral("Ft.inch to Mtrs"),
         [](double x) { return double(RoundTo(FeetInchesToFeet(float(x)) * 0.3048f, 3)); }, 3},
        {QStringLiteral("Ft.in to Ft.dml"),
         [](double x) { return double(FeetInchesToFeet(float(x))); }, 3},
        {QStringLiteral("Ft.dml to Mtrs"), [](double x) { return single(x * 0.3048); }, 3},
        {QStringLiteral("Ft.dml to Ft.in"),
         [](double x) { return double(FeetToFeetInches(float(x))); }, 3},
    };
    static const std::vector<Conversion> temp = {
        {QStringLiteral("°C to °F"), [](double x) { return x * 1.8 + 32; }, 1},
        {QStringLiteral("°F to °C"), [](double x) { return (x - 32) / 1.8; }, 2},
    };
    static const std::vector<Conversion> weight = {
        {QStringLiteral("MT  to  LT"), [](double x) { return x * 0.984206; }, 2},
        {QStringLiteral("LT  to  MT"), [](double x) { return x * 1.01605; }, 2},
    };
    static const std::vector<Conversion> hydrostatics = {
        {QStringLiteral("TPC  to  TPI"), [](double x) { return x * 2.4998; }, 3},
        {QStringLiteral("TPI  to  TPC"), [](double x) { return x * 0.4; }, 3},
        {QStringLiteral("MTC  to  MTI"), [](double x) { return x * 8.2014; }, 3},
        {QStringLiteral("MTI  to  MTC"), [](double x) { return x * 0.122; }, 3},
        {QStringLiteral("MT-m  to  LT-ft"), [](double x) { return x * 3.229; }, 1},
        {QStringLiteral("LT-ft  to  MT-m"), [](double x) { return x * 0.3097; }, 1},
    };
    switch (panel) {
    case ConversionPanel::Volume:
        return volume;
    case ConversionPanel::Length:
        return length;
    case ConversionPanel::Temp:
        return temp;
    case ConversionPanel::Weight:
        return weight;
    case ConversionPanel::Hydrostatics:
        return hydrostatics;
    }
    // Reached only for a value outside the enumeration.
    return volume;
}

} // namespace

const Conversion& ConversionOf(ConversionPanel panel, int index) {
    // An empty caption marks an index out of range; convert tests for it and does nothing.
    static const Conversion none{QString(), [](double x) { return x; }, 0};
    const std::vector<Conversion>& list = panelConversions(panel);
    return index >= 0 && index < int(list.size()) ? list[std::size_t(index)] : none;
}

int ConversionCount(ConversionPanel panel) {
    return int(panelConversions(panel).size());
}

float RoundTo(float value, int decimals) {
    const float scale = std::pow(10.0f, float(decimals));
    // Rounds half up: RoundTo(1.23456, 3) gives floor(1234.56 + 0.5) / 1000 = 1.235.
    return std::floor(value * scale + 0.5f) / scale;
}

float FractionPart(float value) {
    const float a = std::fabs(value);
    // Works on the magnitude, so -2.3 gives 0.3 rather than 0.7.
    return a - std::floor(a);
}

float FeetToFeetInches(float feet) {
    const float a = std::fabs(feet);
    const float whole = std::floor(a);
    // feet.inches writes the inches as hundredths: 5.5 ft gives 0.5 * 0.12 = 0.06, so 5.06 means 5
    // ft 6 in.
    const float inches = (a - whole) * 0.12f;
    // 0.1195 and above would show as 0.120: the next whole foot.
    float result = inches < 0.1195f ? whole + inches : whole + 1;
    if (feet < 0)
        result = -result;
    return RoundTo(result, 3);
}

float FeetInchesToFeet(float feetInches) {
    const float a = std::fabs(feetInches);
    const float whole = std::floor(a);
    // The inverse: 5.06 gives 5 + 0.06 / 0.12 = 5.5 feet.
    float feet = whole + (a - whole) / 0.12f;
    if (feetInches < 0)
        feet = -feet;
    return RoundTo(feet, 5);
}

CalculatorEngine::CalculatorEngine(QChar decimalSep) : sep_(decimalSep) {
    clear();
}

bool CalculatorEngine::readoutValue(double& value) const {
    QString text = readout_;
    // Brings the text to a '.' number: with ',' as the separator, "12,5" reads as 12.5 and "12,"
    // as 12.
    text.replace(sep_, QLatin1Char('.'));
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A lone '-' left by the minus key has no value yet.
    if (text.isEmpty() || text == QLatin1String("-"))
        return false;
    bool ok = false;
    value = text.toDouble(&ok);
    return ok && std::isfinite(value);
}

QString CalculatorEngine::generalText(double value) const {
    // Uses 15 significant digits; upper case makes the exponent 'E', as in 1E+20.
    QString text = QString::number(value, 'g', 15).toUpper();
    return text.replace(QLatin1Char('.'), sep_);
}

QString CalculatorEngine::fixedText(double value, int decimals) const {
    QString text = QString::number(value, 'f', decimals);
    return text.replace(QLatin1Char('.'), sep_);
}

void CalculatorEngine::digit(int d) {
    heading_ = kHeading;
    // A new number is starting: the readout restarts as the separator alone, and the digit goes in
    // before it.
    if (inputMode_ != kNums) {
        readout_ = QStringLiteral(".");
        readout_.replace(QLatin1Char('.'), sep_);
        decimalMode_ = false;
    }
    const QString digitText = QString::number(d);
    if (decimalMode_) {
        readout_ += digitText;
    } else {
        const int at = readout_.indexOf(sep_);
        // While typing the whole part, the separator stays at the end: "12." followed by 3 gives
        // "123.".
        readout_ = (at < 0 ? readout_ : readout_.left(at)) + digitText + sep_;
    }
    // In NEG the '-' was wiped by the restart above, so it is put back: after the minus key, 5
    // gives "-5.".
    if (inputMode_ == kNeg)
        readout_.prepend(QLatin1Char('-'));
    inputMode_ = kNums;
}

void CalculatorEngine::decimalKey() {
    heading_ = kHeading;
    // Starts a fresh "0." or "-0." unless a number is already being typed; mid-number, the key
    // only turns decimal mode on.
    if (inputMode_ == kNeg)
        readout_ = QStringLiteral("-0") + sep_;
    else if (inputMode_ != kNums)
        readout_ = QStringLiteral("0") + sep_;
    decimalMode_ = true;
    inputMode_ = kNums;
}

void CalculatorEngine::operatorKey(const QString& op) {
    heading_ = kHeading;
    double shown = 0;
    // A readout holding only a sign has no value to work with: the key is passed over.
    if (!readoutValue(shown))
        return;
    // A number just typed counts as an operand; pressing operators one after another does not add
    // to the count.
    if (inputMode_ == kNums)
        ++opCount_;
    // With no operand yet (after clear), only minus does anything: it makes the readout negative
    // and waits for digits.
    if (opCount_ == 0) {
        if (op == QLatin1String("-") && inputMode_ != kNeg) {
            readout_.prepend(QLatin1Char('-'));
            inputMode_ = kNeg;
        }
    } else if (opCount_ == 1) {
        firstValue_ = shown;
        // Minus right after another operator starts a negative second number; after = it is kept
        // as a subtraction from the result.
        if (op == QLatin1String("-") && inputMode_ != kNums && pendingOp_ != QLatin1String("=")) {
            readout_ = QStringLiteral("-");
            inputMode_ = kNeg;
        }
    } else if (opCount_ == 2) {
        secondValue_ = shown;
        // Trace for 2 + 3 =: '+' stores 2 as firstValue_, then '=' finds 3 with '+' pending, shows
        // 5 and sets opCount_ back to 1.
        if (pendingOp_ == QLatin1String("+")) {
            firstValue_ += secondValue_;
        } else if (pendingOp_ == QLatin1String("-")) {
            firstValue_ -= secondValue_;
        } else if (pendingOp_ == QLatin1String("X") || pendingOp_ == QLatin1String("%")) {
            firstValue_ *= secondValue_;
        } else if (pendingOp_ == QLatin1String("/")) {
            // On zero the box is shown and the running result stays as it was; it is then shown in
            // the readout.
            if (secondValue_ == 0)
                lib::MsgBox(QStringLiteral("Can't divide by zero"), lib::vbExclamation, kTitle);
            else
                firstValue_ /= secondValue_;
        } else if (pendingOp_ == QLatin1String("=")) {
            // After =, a newly typed number replaces the result.
            firstValue_ = secondValue_;
        }
        readout_ = generalText(firstValue_);
        opCount_ = 1;
    }
    // In NEG the pending operator is kept, so the negative number typed next becomes its operand.
    if (inputMode_ != kNeg) {
        inputMode_ = QStringLiteral("OPS");
        pendingOp_ = op;
    }
}

void CalculatorEngine::percentKey() {
    heading_ = kHeading;
    double shown = 0;
    if (!readoutValue(shown))
        return;
    // A readout of 50 shows as 0.5, and the next operator multiplies by it.
    readout_ = generalText(shown / 100);
    inputMode_ = QStringLiteral("Ops");
    pendingOp_ = QStringLiteral("%");
    ++opCount_;
    decimalMode_ = true;
}

void CalculatorEngine::clear() {
    readout_ = QStringLiteral("0") + sep_;
    firstValue_ = 0;
    secondValue_ = 0;
    decimalMode_ = false;
    opCount_ = 0;
    inputMode_ = QStringLiteral("NONE");
    pendingOp_ = QStringLiteral(" ");
    heading_ = kHeading;
}

// Only the entry is reset: the running result, the pending operator and the count stay, so the
// calculation goes on with a new entry.
void CalculatorEngine::clearEntry() {
    heading_ = kHeading;
    readout_ = QStringLiteral("0") + sep_;
    decimalMode_ = false;
    inputMode_ = QStringLiteral("CE");
}

void CalculatorEngine::backspace() {
    // Works only while a number is being typed; after an operator or a result the key does
    // nothing.
    if (inputMode_ != kNums)
        return;
    heading_ = kHeading;
    // A digit after the separator is simply dropped: "12.5" becomes "12.".
    if (decimalMode_ && !readout_.endsWith(sep_)) {
        readout_.chop(1);
        return;
    }
    // The separator itself, or the last digit of the whole part: typing goes on before the
    // separator.
    const bool separatorOnly = decimalMode_;
    decimalMode_ = false;
    const int at = readout_.indexOf(sep_);
    QString whole = at < 0 ? readout_ : readout_.left(at);
    if (!separatorOnly)
        whole.chop(1);
    // When nothing is left to type on, "5." or "-5." becomes the cleared "0.".
    if (whole.isEmpty() || whole == QLatin1String("-") || whole == QLatin1String("0") ||
        whole == QLatin1String("-0")) {
        clearEntry();
        return;
    }
    readout_ = whole + sep_;
}

void CalculatorEngine::convert(ConversionPanel panel, int index) {
    const Conversion& conversion = ConversionOf(panel, index);
    if (conversion.caption.isEmpty())
        return;
    double value = 0;
    if (!readoutValue(value))
        return;
    // A zero readout is left alone, except in Temp, where 0 °C gives 32 °F.
    if (panel != ConversionPanel::Temp && value == 0)
        return;
    decimalMode_ = false;
    // The heading names the conversion until the next key sets it back.
    heading_ = QLatin1Char(' ') + conversion.caption;
    // Length entries 2 and 3 read feet.inches. A fraction above 0.11956 is refused with a box, and
    // the whole calculation is cleared.
    const bool feetInchesInput = panel == ConversionPanel::Length && (index == 2 || index == 3);
    if (feetInchesInput && FractionPart(float(value)) > 0.11956f) {
        lib::MsgBox(QStringLiteral("Decimal Inches MUST BE Less than  0.12") + lib::kLineBreak +
                        QStringLiteral("Retype New Value"),
                    lib::vbExclamation, kTitle);
        clear();
        return;
    }
    // The result is shown with the entry's decimals: 1 under m3/Bbls gives 6.28981, shown as 6.3.
    readout_ = fixedText(conversion.convert(value), conversion.decimals);
}

} // namespace tools
