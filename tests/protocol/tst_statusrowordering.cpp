/*
 * Checks how the rows of the status table are sorted and found. advancedStatusSortOrder answers
 * with the parameter names in order for column 0 (parameter), 1 (status) or 2 (value), and each
 * data row is run both ways: the descending order must be the exact mirror of the ascending one,
 * ties included. indexOfStatusRow is tested apart from the sorting, on names that differ only in
 * case.
 */
#include <QtTest>

#include "AdvancedStatusOrdering.h"

using Rows = QList<CAdvancedStatusInfo>;
Q_DECLARE_METATYPE(Rows)

namespace {

CAdvancedStatusInfo row(const QString& name, const QString& status, const QString& value = QString())
{
    CAdvancedStatusInfo info;
    info.parameterName = name;
    info.status = status;
    info.value = value;
    // Colour and tooltip are equal in all rows, so they cannot affect an expected order.
    info.colourName = QStringLiteral("#00FF00");
    info.valueToolTip = QStringLiteral("ignored");
    return info;
}

QStringList reversed(QStringList names)
{
    std::reverse(names.begin(), names.end());
    return names;
}

// The same numbers as Qt::AscendingOrder and Qt::DescendingOrder.
constexpr int kAscending = 0;
constexpr int kDescending = 1;

} // namespace

class TestStatusRowOrdering : public QObject
{
    Q_OBJECT

private slots:
    void rowsSortByColumn_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("ascending");

        QTest::newRow("parameter, case-sensitive")
            << Rows{row("beta", "Good"), row("Alpha", "Good"), row("alpha", "NA"), row("Beta", "NA")}
            << 0 << QStringList{"Alpha", "Beta", "alpha", "beta"};

        // C's name sorts after E's: NA rows by name, Good rows in row order.
        QTest::newRow("status")
            << Rows{row("A", "Warning"), row("B", "Good"), row("Zeta", "NA"), row("D", "Good"),
                    row("E", "NA")}
            << 1 << QStringList{"B", "D", "E", "Zeta", "A"};
        // GOOD comes before Good by character code. Warning rows keep their row order too, y
        // before b.
        QTest::newRow("status: Good rows keep row order against names")
            << Rows{row("z", "Good"), row("a", "Good"), row("m", "GOOD"), row("y", "Warning"),
                    row("b", "Warning")}
            << 1 << QStringList{"m", "z", "a", "y", "b"};

        // A value with both an m and a point is sorted by the number before its first m; 12 and 9
        // have neither and compare as text, which puts 12 first.
        QTest::newRow("value: text rows first, then metres by number")
            << Rows{row("W", "Good", "0.52m 0.60m 1.10m"), row("X", "Good", "12"),
                    row("Y", "Good", "1.3m 2.0m 2.2m"), row("Z", "Good", "9")}
            << 2 << QStringList{"X", "Z", "W", "Y"};
        QTest::newRow("value: equal numeric texts by name")
            << Rows{row("second", "Good", "0.10m 0.20m 0.30m"), row("first", "Good", "0.10m 0.20m 0.30m")}
            << 2 << QStringList{"first", "second"};
        // Both read as 1.5, so the whole texts decide: 1.5m 1.0m sorts before 1.5m 9.0m.
        QTest::newRow("value: equal numbers by text")
            << Rows{row("a", "Good", "1.5m 9.0m 9.0m"), row("b", "Good", "1.5m 1.0m 1.0m")}
            << 2 << QStringList{"b", "a"};
        QTest::newRow("value: no point is text")
            << Rows{row("metres", "Good", "0.5m"), row("plain", "Good", "5m")}
            << 2 << QStringList{"plain", "metres"};
        QTest::newRow("value: leading m reads as 0")
            << Rows{row("one", "Good", "1.0m"), row("m", "Good", "m0.5"), row("minus", "Good", "-0.5m")}
            << 2 << QStringList{"minus", "m", "one"};
        // As text, 10.0m would come before 2.0m. The blanks around 3.5 do not stop it from being
        // read.
        QTest::newRow("value: numbers, not texts")
            << Rows{row("ten", "Good", "10.0m"), row("two", "Good", "2.0m"), row("blank", "Good", " 3.5 m")}
            << 2 << QStringList{"two", "blank", "ten"};
        // A nan compares false with everything, which breaks the strict ordering a sort relies on;
        // taken as 0 it lands between -1.0 and 0.5.
        QTest::newRow("value: nan reads as 0")
            << Rows{row("a", "Good", "2.0m"), row("n", "Good", "nanm."), row("b", "Good", "-1.0m"),
                    row("c", "Good", "0.5m")}
            << 2 << QStringList{"b", "n", "c", "a"};

        // 1e50 is past the range of a float, about 3.4e38, and counts as 0, between -2.0 and 0.5.
        QTest::newRow("value: overflow reads as 0")
            << Rows{row("big", "Good", "1e50m 0.1m 0.1m"), row("half", "Good", "0.5m"),
                    row("neg", "Good", "-2.0m")}
            << 2 << QStringList{"neg", "big", "half"};
        // Many rows with a "nan" among them: the order must still be total.
        QTest::newRow("value: many rows around nan") << [] {
            // Ten of the 64 rows (0, 7 and so on to 63) read as 0 and tie. Their texts break the
            // tie, and the two-digit padding makes text order equal row order. The others fall
            // from 63.5 in row 1 to 2.5 in row 62, so they are expected in reverse.
            Rows rows;
            for (int i = 0; i < 64; ++i)
                rows << row(QString("r%1").arg(i, 2, 10, QChar('0')), "Good",
                            i % 7 == 0 ? QString("nanm 0.%1m 0.1m").arg(i, 2, 10, QChar('0')) : QString("%1.5m").arg(64 - i));
            return rows;
        }() << 2 << [] {
            QStringList names;
            for (int i = 0; i < 64; i += 7)
                names << QString("r%1").arg(i, 2, 10, QChar('0'));
            for (int i = 63; i >= 0; --i) {
                if (i % 7 != 0)
                    names << QString("r%1").arg(i, 2, 10, QChar('0'));
            }
            return names;
        }();

        QTest::newRow("empty rows") << Rows{} << 1 << QStringList{};
        // An unknown column gives no names at all, not the rows unsorted.
        QTest::newRow("column 3") << Rows{row("a", "Good"), row("b", "NA")} << 3 << QStringList{};
        QTest::newRow("column -1") << Rows{row("a", "Good")} << -1 << QStringList{};
    }

    void rowsSortByColumn()
    {
        QFETCH(Rows, rows);
        QFETCH(int, column);
        QFETCH(QStringList, ascending);
        QCOMPARE(advancedStatusSortOrder(rows, column, kAscending), ascending);
        QCOMPARE(advancedStatusSortOrder(rows, column, kDescending), reversed(ascending));
    }

    void statusDescendingReversesTheWholeOrder()
    {
        const Rows rows{row("A", "Warning"), row("B", "Good"), row("Zeta", "NA"), row("D", "Good"),
                        row("E", "NA")};
        // B and D tie on Good and come out as D, B; a stable descending sort would leave B first.
        QCOMPARE(advancedStatusSortOrder(rows, 1, kDescending),
                 (QStringList{"A", "Zeta", "E", "D", "B"}));
    }

    void rowIsFoundByExactName()
    {
        const Rows rows{row("Position", "Good"), row("Time", "NA"), row("position", "NA")};
        QCOMPARE(indexOfStatusRow(rows, "Time"), 1);
        QCOMPARE(indexOfStatusRow(rows, "position"), 2);
        // Not found is reported as the row count, not -1. With no rows that is 0, so an index has
        // to be compared with the size before use.
        QCOMPARE(indexOfStatusRow(rows, "POSITION"), rows.size());
        QCOMPARE(indexOfStatusRow(Rows{}, "Time"), 0);
    }
};

QTEST_GUILESS_MAIN(TestStatusRowOrdering)
#include "tst_statusrowordering.moc"
