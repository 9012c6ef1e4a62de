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
        v->setNotation(QDoubleValidator::StandardNotation);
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

QString CHedraFixPositionPage::coordinateText(double value)
{
    // A receiver value a corrupt record made absurd leaves the editor empty.
    return shownNumber(value, ShownRanges::kAny, 'g', QLocale::FloatingPointShortest, QString());
}

void CHedraFixPositionPage::updatePage(const QVariant& wizardData)
{
    if (!wizard() || !wizardData.canConvert<CHedraConfigWizardData>())
        return;
    m_visited = isVisited();
    m_record = wizardData.value<CHedraConfigWizardData>();
    if (m_visited) {
        m_lat->setText(wizardText(kFixLat));
        m_long->setText(wizardText(kFixLong));
        m_alt->setText(wizardText(kFixAlt));
        return;
    }
    const QString lat = coordinateText(m_record.latitude);
    const QString lon = coordinateText(m_record.longitude);
    const QString alt = coordinateText(m_record.height);
    m_lat->setText(lat);
    m_long->setText(lon);
    m_alt->setText(alt);
    setField(kFixLat, lat);
    setField(kFixLong, lon);
    setField(kFixAlt, alt);
}

void CHedraFixPositionPage::finishEditing(QLineEdit* edit, const QString& key, double fallback, double lowest,
                                          double highest)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(edit->text(), &ok);
    const QString fallbackText = coordinateText(fallback);
    QString fieldText = fallbackText;
    if (!ok)
        edit->setText(fallbackText);
    else if (value >= lowest && value <= highest)
        fieldText = coordinateText(value);
    setField(key, fieldText);
}

void CHedraFixPositionPage::on_le_lat_editingFinished()
{
    finishEditing(m_lat, kFixLat, m_record.latitude, -kLatitudeLimit, kLatitudeLimit);
}

void CHedraFixPositionPage::on_le_long_editingFinished()
{
    finishEditing(m_long, kFixLong, m_record.longitude, -kLongitudeLimit, kLongitudeLimit);
}

void CHedraFixPositionPage::on_le_alt_editingFinished()
{
    finishEditing(m_alt, kFixAlt, m_record.height, kLowestHeight, kHighestHeight);
}
