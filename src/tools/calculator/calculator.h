#pragma once

#include "tools/calculator/calculator_engine.h"

#include <QDialog>

class QKeyEvent;
class QLabel;
class QPushButton;

namespace tools {

// The desk calculator with the marine unit conversions: a keypad panel with its readout and
// five panels of conversion buttons. It takes the keypad's keys from the keyboard too, as desktop
// calculators do (TypeCalculatorKey); Tab reaches every button. It keeps nothing when it closes.
class Calculator : public QDialog {
    Q_OBJECT
public:
    explicit Calculator(QWidget* owner = nullptr);

    const CalculatorEngine& engine() const { return engine_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* key(const QString& name, const QString& caption, const QString& tip);
    void refresh();

    CalculatorEngine engine_;
    QLabel* readout_ = nullptr;
    QLabel* heading_ = nullptr;
};

} // namespace tools
