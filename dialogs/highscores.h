#pragma once

#include <QDialog>
#include <QString>
#include <QVector>

#include <memory>

namespace Ui {
class HighScores;
}

class QTableWidgetItem;

// Ranks the stored games by their money, read from each game's own save file.
// One dialog lives for the whole run; fillScores() refills it before each
// showing.
class HighScores : public QDialog
{
    Q_OBJECT

public:
    explicit HighScores(QWidget *parent = nullptr);
    ~HighScores() override;

    // Shows the first `count` names (never more than `names` holds), one row
    // each with the money and day of that save, richest first; equal money
    // keeps the order of `names`. A save that is missing, short or whose name
    // could not be a save of ours reads as money 0 and day 0.
    void fillScores(const QVector<QString> &names, int count);

signals:
    // The player tapped a game's row: its end-of-game report is wanted.
    void reportRequested(const QString &gameName);

private slots:
    void on_pushButton_clicked();

private:
    struct Score
    {
        qint32 day = 0;
        qint32 money = 0;
    };
    QVector<Score> readScores() const;
    void loadMoneyColumn(const QVector<Score> &scores);
    void loadDaysColumn(const QVector<Score> &scores);

    std::unique_ptr<Ui::HighScores> ui;
    QTableWidgetItem *saveHeader = nullptr;
    QTableWidgetItem *moneyHeader = nullptr;
    QTableWidgetItem *daysHeader = nullptr;
    // The cells of the current filling: 0..count-1 names, then money, then
    // days. The table owns them once placed.
    QVector<QTableWidgetItem *> scoreItems;
    QVector<QString> gameNames;
    int gameCount = 0;
};
