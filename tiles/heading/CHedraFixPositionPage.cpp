/*
 * Lets the user enter a fixed position as latitude, longitude and altitude. Each coordinate exists
 * twice: as editor text cut to the decimals the input takes, and as a wizard field that keeps the
 * value whole. On a first visit updatePage() fills both from the record; on later visits it fills
 * the editors from the fields. When an edit ends, finishEditing() checks the text and writes the
 * field, so the rounding of the display does not get into the stored value.
 */
#include "CHedraFixPositionPage.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QVBoxLayout>

#include "CCustomWizard.h"
#include "CWizardOption.h"
#include "CustomDoubleValidator.h"
#include "HedraFeatureConstants.h"
#include "ShownValue.h"

using namespace HedraConstants;

namespace {

constexpr double kLatitudeLimit = 90.0;
// Accepts both longitude conventions, -180 to 180 and 0 to 360, along with the rest of the range
// down to -360.
constexpr double kLongitudeLimit = 360.0;
constexpr double kLowestHeight = -1000.0;
constexpr double kHighestHeight = 20000000.0;
constexpr int kLabelPointSize = 14;
const QSize kInputBaseSize(260, 30);
constexpr double kReferenceDpi = 96.0;

} // namespace

CHedraFixPositionPage::CHedraFixPositionPage(QWidget* wizard)
    : CHedraWizardPage(wizard)
{
    setObjectName(QStringLiteral("CHedraFixPositionPage"));
    resize(551, 355);
    buildTitles(tr("FIX Position"), tr("Enter Position Coordinates : Latitude, Longitude and Altitude."), 10);
    // The scale has to be set before addInput runs, which sizes the editors with it. At 120 dpi it
    // is 1.25, so an input of 260 by 30 becomes 325 by 38.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_scale = screen->logicalDotsPerInch() / kReferenceDpi;

    auto addInput = [this](const QString& labelName, const QString& text, const QString& editName) {
        auto* label = new QLabel(text, this);
        label->setObjectName(labelName);
        QFont font = label->font();
        font.setPointSize(kLabelPointSize);
        label->setFont(font);
        m_column->addWidget(label);
        auto* edit = new QLineEdit(this);
        // The names le_lat, le_long and le_alt recur in the on_..._editingFinished slots, the
        // pattern Qt uses to connect slots by name, so rename an editor and its slot together.
        edit->setObjectName(editName);
        edit->setFixedSize(qRound(kInputBaseSize.width() * m_scale), qRound(kInputBaseSize.height() * m_scale));
        m_column->addWidget(edit);
        return edit;
    };
    m_lat = addInput(QStringLiteral("label"), tr("Latitude"), QStringLiteral("le_lat"));
    m_long = addInput(QStringLiteral("label_2"), tr("Longitude"), QStringLiteral("le_long"));
    m_alt = addInput(QStringLiteral("label_3"), tr("Altitude"), QStringLiteral("le_alt"));

    setPageId(kPageId);
    setPageType(CWizardOption::eDetailsPage);
    initializeFields();

    auto validator = [this](double lowest, double highest, int decimals) {
        auto* v = new CustomDoubleValidator(lowest, highest, decimals, this);
        // Standard notation keeps exponents such as 1e3 out of the inputs.
        v->setNotation(QDoubleValidator::StandardNotation);
        // The C locale makes the point the decimal sign whatever the system's language is,
        // matching the parsing in finishEditing().
        v->setLocale(QLocale::c());
        return v;
    };
    m_lat->setValidator(validator(-kLatitudeLimit, kLatitudeLimit, kAngleDecimals));
    m_long->setValidator(validator(-kLongitudeLimit, kLongitudeLimit, kAngleDecimals));
    m_alt->setValidator(validator(kLowestHeight, kHighestHeight, kHeightDecimals));
    finishForm();
}

void CHedraFixPositionPage::initializeFields()
{
    registerField(kFixLat);
    registerField(kFixLong);
    registerField(kFixAlt);
}

// Text for a wizard field: the shortest form that reads back as the same double. It may carry an
// exponent, so editors take their text from inputText() instead.
QString CHedraFixPositionPage::coordinateText(double value)
{
    // A receiver value a corrupt record made absurd leaves the editor empty.
    return shownNumber(value, ShownRanges::kAny, 'g', QLocale::FloatingPointShortest, QString());
}

QString CHedraFixPositionPage::inputText(double value, int decimals)
{
    // The input's validator takes no more decimals than these: a longer text
    // would never count as finished, and an edit of it would be dropped.
    QString text = shownNumber(value, ShownRanges::kAny, 'f', decimals, QString());
    // Zeros are stripped only behind a decimal point; otherwise 100 would shrink to 1. With four
    // decimals, 12.5000 becomes 12.5, and 12.0000 loses its zeros and then the point to become 12.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A tiny negative value rounds to minus zero: with four decimals, -0.00001 gives -0.0000,
    // which the stripping above turns into -0.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

QString CHedraFixPositionPage::inputTextOfField(const QString& fieldText, int decimals)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(fieldText, &ok);
    // Text that is not a number, an empty field included, is shown unchanged.
    return ok ? inputText(value, decimals) : fieldText;
}

void CHedraFixPositionPage::updatePage(const QVariant& wizardData)
{
    if (!wizard() || !wizardData.canConvert<CHedraConfigWizardData>())
        return;
    m_visited = isVisited();
    // The record is kept on later visits too, because finishEditing() falls back on its
    // coordinates.
    m_record = wizardData.value<CHedraConfigWizardData>();
    // The inputs show a value to the decimals they take; the fields keep it
    // whole until the user changes what is shown.
    if (m_visited) {
        m_lat->setText(inputTextOfField(wizardText(kFixLat), kAngleDecimals));
        m_long->setText(inputTextOfField(wizardText(kFixLong), kAngleDecimals));
        m_alt->setText(inputTextOfField(wizardText(kFixAlt), kHeightDecimals));
        return;
    }
    m_lat->setText(inputText(m_record.latitude, kAngleDecimals));
    m_long->setText(inputText(m_record.longitude, kAngleDecimals));
    m_alt->setText(inputText(m_record.height, kHeightDecimals));
    // The fields get the unrounded values, while the editors above show them to their own
    // decimals.
    setField(kFixLat, coordinateText(m_record.latitude));
    setField(kFixLong, coordinateText(m_record.longitude));
    setField(kFixAlt, coordinateText(m_record.height));
}

void CHedraFixPositionPage::finishEditing(QLineEdit* edit, const QString& key, double fallback, double lowest,
                                          double highest, int decimals)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(edit->text(), &ok);
    // The record's value is the preset; only a number within the limits can replace it below.
    QString fieldText = coordinateText(fallback);
    if (!ok) {
        // Text that does not parse is replaced by the record's value, so the editor and the field
        // agree again.
        edit->setText(inputText(fallback, decimals));
    } else if (value >= lowest && value <= highest) {
        // An input left as it was shown keeps the value it shows whole.
        const QString held = field(key).toString();
        // Suppose the field holds 51.123456789 and the editor shows 51.1235 at four decimals.
        // Leaving the editor untouched keeps 51.123456789, while typing 51.2 stores 51.2. Without
        // this comparison, merely tabbing through the input would round the field.
        if (edit->text() != inputTextOfField(held, decimals))
            fieldText = coordinateText(value);
        else if (!held.isEmpty())
            fieldText = held;
    }
    setField(key, fieldText);
}

void CHedraFixPositionPage::on_le_lat_editingFinished()
{
    // The limits and decimals have to match those of this editor's validator in the constructor.
    // The decimals also matter for the comparison with the shown text: a different count would
    // make an untouched input look edited.
    finishEditing(m_lat, kFixLat, m_record.latitude, -kLatitudeLimit, kLatitudeLimit, kAngleDecimals);
}

void CHedraFixPositionPage::on_le_long_editingFinished()
{
    finishEditing(m_long, kFixLong, m_record.longitude, -kLongitudeLimit, kLongitudeLimit, kAngleDecimals);
}

void CHedraFixPositionPage::on_le_alt_editingFinished()
{
    // The lower and upper limits differ here, unlike the symmetric ones of the two angles, and the
    // height has its own number of decimals.
    finishEditing(m_alt, kFixAlt, m_record.height, kLowestHeight, kHighestHeight, kHeightDecimals);
}
