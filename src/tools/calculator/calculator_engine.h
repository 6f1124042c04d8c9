#pragma once

#include <QChar>
#include <QString>

namespace tools {

// One conversion button: its caption, what the readout's value becomes, and the decimals shown.
struct Conversion {
    QString caption;
    double (*convert)(double);
    int decimals;
};

// The panels of conversion buttons, in the window's order.
enum class ConversionPanel { Volume, Length, Temp, Weight, Hydrostatics };
// The buttons of a panel, from index 0; an empty caption past the last one.
const Conversion& ConversionOf(ConversionPanel panel, int index);
int ConversionCount(ConversionPanel panel);

// Feet.inches notation: the whole part feet, the two decimals inches (5.06 = 5 ft 6 in).
// All in single precision.
float RoundTo(float value, int decimals); // floor(v * 10^n + 0.5) / 10^n
float FractionPart(float value);          // |v| - Int(|v|)
float FeetToFeetInches(float feet);
float FeetInchesToFeet(float feetInches);

// The desk calculator behind the window: the readout's text and the keys' effects. Boxes
// ("Can't divide by zero", the inches warning) go through lib::MsgBox under "Calculator".
class CalculatorEngine {
public:
    explicit CalculatorEngine(QChar decimalSep);

    QString readout() const { return readout_; }
    QString heading() const { return heading_; }
    QString inputMode() const { return inputMode_; }
    QString pendingOp() const { return pendingOp_; }
    int opCount() const { return opCount_; }

    void digit(int d);
    void decimalKey();
    // "/", "+", "X", "-" or "=".
    void operatorKey(const QString& op);
    void percentKey();
    void clear();      // "C"
    void clearEntry(); // "CE"
    // The last digit (or the decimal separator) of the number being typed goes; a readout left
    // without a digit is cleared as "CE" clears it. Nothing happens to a result or after an
    // operator.
    void backspace();
    void convert(ConversionPanel panel, int index);

private:
    bool readoutValue(double& value) const;
    QString generalText(double value) const;
    QString fixedText(double value, int decimals) const;

    QChar sep_;
    QString readout_;
    QString heading_;
    double firstValue_ = 0, secondValue_ = 0;
    bool decimalMode_ = false;
    int opCount_ = 0;
    QString inputMode_;
    QString pendingOp_;
};

} // namespace tools
