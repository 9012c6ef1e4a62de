/*
 * Checks scaling by a factor of 1.5 on two levels: the plain text of a style sheet, and the fonts
 * of a live form with its labels. On the text level one function scales box lengths and font sizes
 * and the other font sizes alone, so each table row holds the sheet and both results. On the form
 * level the scaling is called repeatedly, also after new labels have joined, and the final font
 * sizes show whether a label was scaled once, more than once or not at all.
 */
#include <QtTest>
#include <QLabel>
#include <QVBoxLayout>

#include "ScreenDpi.h"

// Style sheets and forms built at 96-DPI sizes, scaled once.
class TestScreenDpi : public QObject
{
    Q_OBJECT

private slots:
    void styleSheetLengthsScale_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("fontsOnly");
        QTest::newRow("font size in pixels") << "QLabel{font-size:12px;}" << "QLabel{font-size:18px;}"
                                             << "QLabel{font-size:18px;}";
        QTest::newRow("font shorthand in points") << "font:bold 14pt \"Roboto\";color:red"
                                                  << "font:bold 21pt \"Roboto\";color:red"
                                                  << "font:bold 21pt \"Roboto\";color:red";
        // Lengths in pixels are rounded to whole numbers: 35 * 1.5 = 52.5 becomes 53. A border of
        // 1px stays 1px instead of growing to 2, and the sign of -2px survives as -3px.
        QTest::newRow("box lengths") << "min-height:35px; border:1px solid gray; margin:0px; padding:-2px"
                                     << "min-height:53px; border:1px solid gray; margin:0px; padding:-3px"
                                     << "min-height:35px; border:1px solid gray; margin:0px; padding:-2px";
        // Points keep their fraction (9.5 * 1.5 = 14.25), while pixels are rounded (25 * 1.5 =
        // 37.5, giving 38). The digits in the colour are not a length.
        QTest::newRow("fractions and colours") << "font-size:9.5pt;color:#12ab34;width:25px"
                                               << "font-size:14.25pt;color:#12ab34;width:38px"
                                               << "font-size:14.25pt;color:#12ab34;width:25px";
        // "2px" and "24px" are parts of an object name and of an image path here; changing them
        // would break the selector and the resource lookup.
        QTest::newRow("names with digits") << "QPushButton#m_btn2px{image:url(:/a/b24px.png);}"
                                           << "QPushButton#m_btn2px{image:url(:/a/b24px.png);}"
                                           << "QPushButton#m_btn2px{image:url(:/a/b24px.png);}";
        QTest::newRow("font family and weight") << "font-family:Segoe UI;font-weight:600"
                                                << "font-family:Segoe UI;font-weight:600"
                                                << "font-family:Segoe UI;font-weight:600";
    }
    void styleSheetLengthsScale()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, whole);
        QFETCH(QString, fontsOnly);
        QCOMPARE(scaledStyleSheet(sheet, 1.5), whole);
        QCOMPARE(scaledStyleSheetFonts(sheet, 1.5), fontsOnly);
        // A factor of 1.0 must give back the very same text.
        QCOMPARE(scaledStyleSheet(sheet, 1.0), sheet);
    }

    // However often a form is scaled, and whatever is added to it later, each
    // text is scaled once; a part marked as at the screen's scale is left.
    void formTextsAreScaledOnce()
    {
        QWidget form;
        QFont base = form.font();
        // A fixed size of 10 points makes the expected 15 independent of the platform's default
        // font.
        base.setPointSize(10);
        form.setFont(base);
        form.setStyleSheet(QStringLiteral("QLabel#sized{font-size:12px;}"));
        auto* layout = new QVBoxLayout(&form);
        auto* plain = new QLabel(QStringLiteral("plain"), &form);
        auto* sized = new QLabel(QStringLiteral("sized"), &form);
        sized->setObjectName(QStringLiteral("sized"));
        auto* own = new QLabel(QStringLiteral("own"), &form);
        own->setStyleSheet(QStringLiteral("font-size:20px;color:red;"));
        auto* marked = new QLabel(QStringLiteral("marked"), &form);
        QFont markedFont = marked->font();
        markedFont.setPointSize(30);
        marked->setFont(markedFont);
        // The label keeps its 30 points through the calls below; scaled like the others it would
        // end at 45.
        markTextsAtScreenScale(marked);
        for (QLabel* label : {plain, sized, own, marked})
            layout->addWidget(label);

        // Repeated on the form and then on one of its children: if each call multiplied again, the
        // plain label would be at 10 * 1.5 * 1.5 * 1.5 = 33.75 points by now.
        scaleFormFonts(&form, 1.5);
        scaleFormFonts(&form, 1.5);
        scaleFormFonts(plain, 1.5);
        // Made in the scaled form afterwards, with its font and without one.
        auto* later = new QLabel(QStringLiteral("later"), &form);
        // The label before this one takes over the form's 15 points, already scaled, and must stay
        // there. This one brings its own 8 points, which the next call has to raise to 12.
        auto* laterOwn = new QLabel(QStringLiteral("later with a font"), &form);
        QFont laterFont = laterOwn->font();
        laterFont.setPointSize(8);
        laterOwn->setFont(laterFont);
        scaleFormFonts(&form, 1.5);
        scaleFormFonts(&form, 1.5);
        // Fonts that come from a style sheet are resolved when a widget is polished, at the latest
        // when it is shown, so the sizes are read after that.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        QCOMPARE(plain->font().pointSizeF(), 15.0);
        QCOMPARE(later->font().pointSizeF(), 15.0);
        QCOMPARE(laterOwn->font().pointSizeF(), 12.0);
        // This size comes from the form's sheet through the object name, 12 * 1.5 = 18, and the
        // next one from the label's own sheet, 20 * 1.5 = 30.
        QCOMPARE(QFontInfo(sized->font()).pixelSize(), 18);
        QCOMPARE(QFontInfo(own->font()).pixelSize(), 30);
        QCOMPARE(own->styleSheet(), QStringLiteral("font-size:30px;color:red;"));
        QCOMPARE(marked->font().pointSizeF(), 30.0);
    }
};

QTEST_MAIN(TestScreenDpi)
#include "tst_screendpi.moc"
