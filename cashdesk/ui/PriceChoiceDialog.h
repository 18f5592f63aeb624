#pragma once

#include "core/Game.h"

#include <QDialog>
#include <cstdint>

class Money;
class QAction;
class QPushButton;

/// The price choice (form TAForm17, "VibrVremOI"): the time price or the game price of a game.
class PriceChoiceDialog : public QDialog
{
    Q_OBJECT
public:
    // priceSuffix: PriceSuffix, the optional currency unit after amounts.
    PriceChoiceDialog(const Game &game, const Money &money, const QString &priceSuffix,
                      QWidget *parent = nullptr);

    bool chosen() const { return m_chosen; }
    double price() const { return m_price; }
    int8_t kind() const { return m_kind; } // 0 time, 1 game

    void ButtonLabel_CenaVremClick(); // T
    void ButtonLabel_CenaIgriClick(); // I

    QPushButton *ButtonLabel_CenaVrem = nullptr;
    QPushButton *ButtonLabel_CenaIgri = nullptr;
    QAction *Action_T = nullptr;
    QAction *Action_I = nullptr;
    QAction *ActionEsc = nullptr; // Ctrl+A closes without a choice

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    Game m_game;
    bool m_chosen = false;
    double m_price = 0;
    int8_t m_kind = 0;
};
