#pragma once

#include "games/AListIgri.h"

#include <QDialog>

#include <cstdint>

class Money;
class QAction;
class QPushButton;

/// The price choice TAForm17: the time price or the game price of a game.
class TAForm17 : public QDialog
{
    Q_OBJECT
public:
    // priceSuffix: PriceSuffix, the optional currency unit after amounts.
    TAForm17(const AListIgri &game, const Money &money, const QString &priceSuffix, QWidget *parent = nullptr);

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
    AListIgri m_game;
    bool m_chosen = false;
    double m_price = 0;
    int8_t m_kind = 0;
};
