/*
 * Feeds texts to CustomDoubleValidator::validate() and compares the returned state, mostly from
 * tables: QtTest runs a slot once for each row that the slot of the same name ending in _data
 * adds. One test goes through a QLineEdit instead, to see what the state means for
 * hasAcceptableInput(). The outcome depends on the range, the number of decimals, the cursor
 * position and the locale. The default locale is shared by the whole process, so it is set back to
 * C before each run, and tests that need German numbers set it themselves before building the
 * validator.
 */
#include <QtTest>

#include <QLineEdit>
#include <QLocale>

#include "CustomDoubleValidator.h"

// Guards the numeric line edits of the configuration pages: what the user may
// type, and when a typed value counts as acceptable.
class TestNumberValidator : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and again before each data row, so a German
    // default left by one run cannot change how the next one reads commas and points.
    void init() { QLocale::setDefault(QLocale::c()); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }

    // Apart from the edges of the range, the rows separate text that is refused at once (Invalid)
    // from text that further typing could still bring into the range (Intermediate).
    void judgesInputAgainstRangeAndDecimals_data()
    {
        QTest::addColumn<double>("bottom");
        QTest::addColumn<double>("top");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("expected");

        // The states are kept as int because the "expected" column is int; the test casts the
        // result of validate() the same way.
        const int invalid = QValidator::Invalid;
        const int intermediate = QValidator::Intermediate;
        const int acceptable = QValidator::Acceptable;

        // Acceptable does not mean that the text converts to a number: an empty field, a lone
        // point and a lone sign all pass here. QDoubleValidator itself calls an empty text
        // Intermediate.
        QTest::newRow("empty") << 0.0 << 100.0 << 2 << "" << acceptable;
        QTest::newRow("only blanks") << 0.0 << 100.0 << 2 << "   " << intermediate;
        QTest::newRow("lone decimal point") << 0.0 << 100.0 << 2 << "." << acceptable;
        QTest::newRow("lone plus") << 0.0 << 100.0 << 2 << "+" << acceptable;
        // A lone minus passes even though the bottom is 0, while "-5" with the same range is
        // Invalid.
        QTest::newRow("lone minus, bottom 0") << 0.0 << 100.0 << 2 << "-" << acceptable;
        QTest::newRow("sign and point") << 0.0 << 100.0 << 2 << "-." << acceptable;
        // With a range of 0 to 100, more digits would only take 150 further from the top, so it is
        // Invalid rather than Intermediate.
        QTest::newRow("above top") << 0.0 << 100.0 << 2 << "150" << invalid;
        QTest::newRow("inside") << 0.0 << 100.0 << 2 << "5" << acceptable;
        QTest::newRow("blanks around a value") << 0.0 << 100.0 << 2 << " 5 " << acceptable;
        // 12.345 lies inside the range; its third decimal alone makes it Invalid.
        QTest::newRow("three decimals") << 0.0 << 100.0 << 2 << "12.345" << invalid;
        QTest::newRow("two decimals") << 0.0 << 100.0 << 2 << "12.34" << acceptable;
        QTest::newRow("negative below bottom 0") << 0.0 << 100.0 << 2 << "-5" << invalid;
        QTest::newRow("top edge") << 0.0 << 100.0 << 2 << "100" << acceptable;
        QTest::newRow("letters") << 0.0 << 100.0 << 2 << "1a" << invalid;
        // In the C locale the comma groups thousands and is not a decimal sign, so ",5" starts
        // with a group separator.
        QTest::newRow("leading group separator") << 0.0 << 100.0 << 2 << ",5" << invalid;
        QTest::newRow("group separator in a small range") << 0.0 << 100.0 << 2 << "1,5" << invalid;
        // The top rises to 100000 here so that 1500 is in range: "1,,500" and "1.5," fail for
        // where their separators stand, not for their size.
        QTest::newRow("double group separator") << 0.0 << 100000.0 << 2 << "1,,500" << invalid;
        QTest::newRow("group separator after the point") << 0.0 << 100000.0 << 2 << "1.5," << invalid;
        QTest::newRow("grouped thousands") << 0.0 << 100000.0 << 2 << "1,500" << acceptable;

        // A value below a positive range may still grow into it while typed,
        // but as it stands it is outside the range.
        QTest::newRow("below a positive range") << 10.0 << 100.0 << 2 << "5" << intermediate;
        // Mirror of the row above: -5 is above the top of -10, but another digit can make it -50,
        // which lies between -100 and -10.
        QTest::newRow("above a negative range") << -100.0 << -10.0 << 2 << "-5" << intermediate;
        QTest::newRow("below a negative range") << -100.0 << -10.0 << 2 << "-150" << invalid;
        // No number with a plus sign can reach a range that ends at -10, so the sign that passes
        // for 0 to 100 is refused here.
        QTest::newRow("lone plus, negative top") << -100.0 << -10.0 << 2 << "+" << invalid;
        // With bottom equal to top, blanks are Invalid, whereas the wider range above makes them
        // Intermediate.
        QTest::newRow("blanks, single-value range") << 5.0 << 5.0 << 2 << "   " << invalid;
        QTest::newRow("outside a single-value range") << 5.0 << 5.0 << 2 << "6" << invalid;
        QTest::newRow("single value") << 5.0 << 5.0 << 2 << "5" << acceptable;
    }

    void judgesInputAgainstRangeAndDecimals()
    {
        QFETCH(double, bottom);
        QFETCH(double, top);
        QFETCH(int, decimals);
        QFETCH(QString, input);
        QFETCH(int, expected);

        CustomDoubleValidator validator(bottom, top, decimals);
        // validate() takes its text by reference and could rewrite it, so it gets a copy. The
        // comparison with the input afterwards makes sure that, for example, the blanks of " 5 "
        // are still there.
        QString text = input;
        int pos = text.size();
        QCOMPARE(int(validator.validate(text, pos)), expected);
        QCOMPARE(text, input);
    }

    void toleratesSecondDecimalPointUnderTheCursor()
    {
        CustomDoubleValidator validator(0, 100, 2);
        QString text = QStringLiteral("12..5");
        // Position 3 lies between the two points of "12..5", where the cursor stands after a point
        // has been typed in front of an existing one. With the cursor at the end, position 5, the
        // same text is Invalid.
        int cursorAfterSecondPoint = 3;
        QCOMPARE(validator.validate(text, cursorAfterSecondPoint), QValidator::Acceptable);
        QCOMPARE(text, QStringLiteral("12..5"));
        int cursorElsewhere = 5;
        QCOMPARE(validator.validate(text, cursorElsewhere), QValidator::Invalid);
    }

    void outOfRangeInputIsNotAcceptableInALineEdit()
    {
        QLineEdit edit;
        CustomDoubleValidator validator(10, 100, 2);
        edit.setValidator(&validator);
        edit.setText(QStringLiteral("5"));
        // The line edit keeps the text although 5 is below the bottom of 10; what changes is
        // hasAcceptableInput(), which is true only for the Acceptable state.
        QCOMPARE(edit.text(), QStringLiteral("5"));
        QVERIFY2(!edit.hasAcceptableInput(), "a value below the range must not be acceptable");
        edit.setText(QStringLiteral("50"));
        QVERIFY(edit.hasAcceptableInput());
    }

    void groupSeparatorOfTheDefaultLocaleIsUsed()
    {
        // Has to come before the validator is built, as no locale is given to it. In German the
        // comma is the decimal sign and the point groups thousands, so "12,34" has two decimals
        // and ".5" starts with a group separator.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        CustomDoubleValidator validator(0, 100, 2);
        QString text = QStringLiteral("12,34");
        int pos = text.size();
        QCOMPARE(validator.validate(text, pos), QValidator::Acceptable);
        text = QStringLiteral(".5");
        pos = text.size();
        QCOMPARE(validator.validate(text, pos), QValidator::Invalid);
    }

    // Every page reads its fields with the C locale and gives its validator
    // that locale: on a system whose numbers take a decimal comma, the
    // validator still judges "51.123456" as the page will read it.
    void localeGivenToTheValidatorJudgesTheInput_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("expected");
        QTest::newRow("decimal point") << "51.123456" << int(QValidator::Acceptable);
        QTest::newRow("negative, decimal point") << "-0.5" << int(QValidator::Acceptable);
        // Under the C locale this comma is a group separator, so the text is refused although a
        // German reader would see 51.5, well inside the range.
        QTest::newRow("decimal comma") << "51,5" << int(QValidator::Invalid);
    }
    void localeGivenToTheValidatorJudgesTheInput()
    {
        QFETCH(QString, input);
        QFETCH(int, expected);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        CustomDoubleValidator validator(-90, 90, 7);
        // Overrides the German default set two lines earlier; without it the point in "51.123456"
        // would count as a group separator.
        validator.setLocale(QLocale::c());
        QString text = input;
        int pos = text.size();
        QCOMPARE(int(validator.validate(text, pos)), expected);
    }
};

QTEST_MAIN(TestNumberValidator)
#include "tst_numbervalidator.moc"
