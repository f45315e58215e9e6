// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "savelistmodel.h"
#include "strictwarnings.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

namespace {

// The selector as the window had it before: the combo box's own model, the
// loaded names added at once and given their tooltips one by one.
void appendTheOldWay(QComboBox &combo, const QStringList &names)
{
    // Rows already in the box come before the new names, so the tooltips start here: with "No
    // saves" at row 0 and names alpha, beta, the tooltips go on rows 1 and 2 and the placeholder
    // keeps none.
    const int first = combo.count();
    combo.addItems(names);
    for (int i = 0; i < names.size(); ++i)
        combo.setItemData(first + i, names[i], Qt::ToolTipRole);
}

// Everything the two boxes are compared on: each item's text and tooltip in row order, plus the
// current index and text. All of them must match for == to hold.
struct Seen
{
    QStringList texts;
    QStringList toolTips; // "-" for none
    int current = -1;
    QString currentText;
    bool operator==(const Seen &other) const
    {
        return texts == other.texts && toolTips == other.toolTips && current == other.current
            && currentText == other.currentText;
    }
};

// Reads a box only through its public calls, so both boxes are described the same way whatever
// model backs them.
Seen seen(const QComboBox &combo)
{
    Seen s;
    for (int i = 0; i < combo.count(); ++i) {
        s.texts << combo.itemText(i);
        const QVariant tip = combo.itemData(i, Qt::ToolTipRole);
        // Items added through addItem carry no tooltip and read as "-", while each loaded name
        // carries itself as its tooltip.
        s.toolTips << (tip.isValid() ? tip.toString() : QStringLiteral("-"));
    }
    // An empty box reports -1 here, as in the "nothing loaded" row right after its empty load.
    s.current = combo.currentIndex();
    s.currentText = combo.currentText();
    return s;
}

} // namespace

class TestSaveListModel : public QObject
{
    Q_OBJECT

private slots:
    void init() { StrictWarnings::enable(); }

    void behavesLikeTheComboBoxsOwnModel_data();
    void behavesLikeTheComboBoxsOwnModel();
};

void TestSaveListModel::behavesLikeTheComboBoxsOwnModel_data()
{
    // Steps, as the window takes them: "load:a,b" appends loaded names,
    // "add:x" and "insert0:x" go through the combo box, "remove0"/"removeLast" too.
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("first start") << QStringList { "add:No saves" };
    QTest::newRow("stored games") << QStringList { "load:alpha,beta,gamma" };
    QTest::newRow("placeholder replaced by stored games")
        << QStringList { "add:No saves", "remove0", "load:alpha,beta" };
    QTest::newRow("first new game") << QStringList { "add:No saves", "remove0", "add:alpha" };
    QTest::newRow("new game after stored ones") << QStringList { "load:alpha,beta", "add:gamma" };
    QTest::newRow("index not written: new name taken back")
        << QStringList { "load:alpha", "add:beta", "removeLast" };
    QTest::newRow("index not written: placeholder put back")
        << QStringList { "add:No saves", "remove0", "add:alpha", "removeLast", "insert0:No saves" };
    QTest::newRow("nothing loaded") << QStringList { "load:", "add:No saves" };
}

void TestSaveListModel::behavesLikeTheComboBoxsOwnModel()
{
    QFETCH(QStringList, steps);
    QComboBox before;
    QComboBox after;
    auto *model = new SaveListModel(&after);
    // The tester checks the model's signals and data after every change and turns any
    // inconsistency into a test failure. Declared after the boxes, it is destroyed before the box
    // that owns the model.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The model is set after the tester exists, so every change the combo box makes through it is
    // checked.
    after.setModel(model);
    QSignalSpy beforeChanges(&before, &QComboBox::currentTextChanged);
    QSignalSpy afterChanges(&after, &QComboBox::currentTextChanged);

    for (const QString &step : steps) {
        const QString verb = step.section(QLatin1Char(':'), 0, 0);
        // section(':', 1) takes everything after the first colon. A step without a colon such as
        // "remove0" gives an empty argument, and "load:" gives one that splits to no names.
        const QString argument = step.section(QLatin1Char(':'), 1);
        if (verb == QLatin1String("load")) {
            // SkipEmptyParts makes "load:" append nothing rather than one empty name.
            const QStringList names = argument.split(QLatin1Char(','), Qt::SkipEmptyParts);
            appendTheOldWay(before, names);
            model->appendNamesWithToolTips(names);
        } else if (verb == QLatin1String("add")) {
            before.addItem(argument);
            after.addItem(argument);
        } else if (verb == QLatin1String("insert0")) {
            before.insertItem(0, argument);
            after.insertItem(0, argument);
        } else if (verb == QLatin1String("remove0")) {
            before.removeItem(0);
            after.removeItem(0);
        } else if (verb == QLatin1String("removeLast")) {
            before.removeItem(before.count() - 1);
            after.removeItem(after.count() - 1);
        }
        // Comparing after each step, with the step as the message, pins a mismatch to the step
        // that caused it.
        QVERIFY2(seen(after) == seen(before), qPrintable(step));
    }
    // The old way also announced the current text again, unchanged, when its
    // tooltip was set; what the player sees is the sequence of texts.
    const auto texts = [](const QSignalSpy &spy) {
        QStringList list;
        for (const QList<QVariant> &arguments : spy) {
            // Repeats in a row collapse: "alpha", "alpha", "beta" becomes "alpha", "beta", so a
            // second announcement of an unchanged text is not a difference.
            if (list.isEmpty() || list.last() != arguments.at(0).toString())
                list << arguments.at(0).toString();
        }
        return list;
    };
    QCOMPARE(texts(afterChanges), texts(beforeChanges));
    // findText must give the same row in both boxes, or -1 in both where no beta was ever added.
    QCOMPARE(after.findText(QStringLiteral("beta")), before.findText(QStringLiteral("beta")));
}

QTEST_MAIN(TestSaveListModel)
#include "tst_savelistmodel.moc"
