/*
 * Lets the user choose the alignment mode and, for the initial-azimuth mode only, enter an azimuth
 * and its uncertainty. User edits and the setters both end in dataChanged signals, one overload
 * for the mode and one for the azimuth pair. checkEntry is the common end of these paths: it shows
 * or hides the range text and reports through DisableSubmitButton when the entry turns unusable or
 * usable again. setGeneration supplies the limits and the extra modes, so it has to run before
 * values are loaded or judged.
 */
#include "CAlignmentModeWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

#include "CustomDoubleValidator.h"
#include "FusorHelpTexts.h"
#include "ShownValue.h"

namespace {

// Kept as a float because setInitAzimuthData compares it for equality with a float field; the same
// number as a double would not compare equal.
constexpr float kOneArcSecond = 0.0002778f;

// The uncertainty box holds every value the editor writes into it: up to two
// integer digits, the point and seven decimals.
constexpr int kUncertaintyMaxLength = 10;

// Six significant digits without trailing zeros: 45.0 reads "45" and 0.0002778 stays "0.0002778".
QString rangeNumber(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

CAlignmentModeWidget::CAlignmentModeWidget(QWidget* parent)
    : CFusorCommandWidget(1214, parent)
{
    setWindowTitle(QStringLiteral("Form"));
    resize(961, 204);
    auto* outer = new QVBoxLayout(this);
    m_groupBox = createGroupBox(QStringLiteral("alignmentModeGBox"), tr("Alignment Mode"),
                                QStringLiteral("13.5em"));
    outer->addWidget(m_groupBox);

    auto* grid = new QGridLayout(m_groupBox);
    grid->setContentsMargins(20, 26, 20, 12);
    m_modeCombo = new QComboBox(m_groupBox);
    m_modeCombo->setObjectName(QStringLiteral("comboBoxAlignmentMode"));
    QFont large = m_modeCombo->font();
    large.setPointSize(14);
    m_modeCombo->setFont(large);
    grid->addWidget(m_modeCombo, 0, 0);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    QToolButton* help = createHelpButton(QStringLiteral("ALignModeHelpBtn"));
    grid->addWidget(help, 0, 2);
    grid->addWidget(createFusorCaption(QStringLiteral("label"), tr("Mode"), m_groupBox), 1, 0);
    m_azimuthEdit = new QLineEdit(m_groupBox);
    m_azimuthEdit->setObjectName(QStringLiteral("editInitAzimuthValue"));
    grid->addWidget(m_azimuthEdit, 2, 0);
    m_uncertaintyEdit = new QLineEdit(m_groupBox);
    m_uncertaintyEdit->setObjectName(QStringLiteral("editInitAzimuthUncert"));
    // QLineEdit also cuts text set by code at this length. The widest regular value, 45 with seven
    // decimals, is "45.0000000", exactly ten characters.
    m_uncertaintyEdit->setMaxLength(kUncertaintyMaxLength);
    grid->addWidget(m_uncertaintyEdit, 2, 1);
    m_azimuthCaption = createFusorCaption(QStringLiteral("label_2"), tr("Azimuth Angle\n(Degrees)"), m_groupBox);
    grid->addWidget(m_azimuthCaption, 3, 0);
    m_uncertaintyCaption = createFusorCaption(QStringLiteral("label_3"), tr("Uncertainty\n(Degrees)"), m_groupBox);
    grid->addWidget(m_uncertaintyCaption, 3, 1);
    grid->addItem(new QSpacerItem(118, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 4, 0);
    m_errorLabel = new QLabel(QStringLiteral("TextLabel"), m_groupBox);
    m_errorLabel->setObjectName(QStringLiteral("errorLabel"));
    grid->addWidget(m_errorLabel, 4, 1);

    connect(help, &QToolButton::clicked, this, &CAlignmentModeWidget::on_ALignModeHelpBtn_clicked);
    // Connected before the combo is filled: the first addItem makes row 0 current and runs
    // onDataChanged, which hides the azimuth inputs. That slot uses the editors, the captions and
    // the error label, so all of them must exist by this point.
    connect(m_modeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CAlignmentModeWidget::onDataChanged);
    m_modeCombo->clear();
    m_modeCombo->addItem(tr("Automatic"), int(eAlignmentAutomatic));
    m_modeCombo->addItem(tr("Aided Static"), int(eAlignmentAidedStatic));
    m_modeCombo->addItem(tr("Aided Transfer"), int(eAlignmentAidedTransfer));
    m_modeCombo->addItem(tr("Initial Azimuth"), int(eAlignmentInitialAzimuth));
    m_modeCombo->addItem(tr("Unaided"), int(eAlignmentUnaided));
    m_errorLabel->setStyleSheet(QStringLiteral("color:red;"));
    m_errorLabel->hide();
    setAlignmentMode(eAlignmentAutomatic);
    connect(m_azimuthEdit, &QLineEdit::editingFinished, this, &CAlignmentModeWidget::onDataChanged);
    // Emptying the azimuth turns Submit off at once, not only when the input is left.
    connect(m_azimuthEdit, &QLineEdit::textEdited, this, &CAlignmentModeWidget::checkEntry);
    // textEdited fires for typing only, not for setText, so values loaded by setInitAzimuthData do
    // not come back through this slot.
    connect(m_uncertaintyEdit, &QLineEdit::textEdited, this, &CAlignmentModeWidget::onAzimuthUncertEditingFinished);

    auto* validator = new CustomDoubleValidator(-360.0, 360.0, 7, m_azimuthEdit);
    validator->setNotation(QDoubleValidator::StandardNotation);
    validator->setLocale(QLocale::c());
    m_azimuthEdit->setValidator(validator);
}

FUSOR_ALIGNMENT_MODE CAlignmentModeWidget::alignmentMode() const
{
    if (m_modeCombo->currentIndex() < 0)
        return eAlignmentAutomatic;
    // The mode is stored as item data, so it does not depend on the row or on the translated
    // label.
    return FUSOR_ALIGNMENT_MODE(m_modeCombo->currentData().toInt());
}

CSetInitAzimuthLogData CAlignmentModeWidget::initAzimuthData() const
{
    // The texts are converted unchecked, and an empty one becomes 0. Callers must first make sure
    // that the entry is valid, as the slots below do with azimuthEntry.
    CSetInitAzimuthLogData data;
    data.azimuth = m_azimuthEdit->text().toDouble();
    data.azimuthStdDev = m_uncertaintyEdit->text().toFloat();
    return data;
}

void CAlignmentModeWidget::setAlignmentMode(FUSOR_ALIGNMENT_MODE mode)
{
    // The static and kinematic modes are found only after setGeneration(0) has added them. A mode
    // without a row leaves the selection as it is.
    const int index = m_modeCombo->findData(int(mode));
    if (index >= 0)
        m_modeCombo->setCurrentIndex(index);
    // Needed for a mode that is already selected, where setCurrentIndex signals nothing; a real
    // change of row has already been announced once by onDataChanged.
    emit dataChanged(mode);
}

void CAlignmentModeWidget::setInitAzimuthData(CSetInitAzimuthLogData data)
{
    // For generation 0 this one value would lie below the range of 1 to 25 and block the entry, so
    // it is raised to the minimum. m_generation starts at 1, so the replacement works only after
    // setGeneration(0).
    if (m_generation == 0 && data.azimuthStdDev == kOneArcSecond)
        data.azimuthStdDev = 1.0f;
    // A corrupt receiver value leaves its editor empty.
    m_azimuthEdit->setText(shownNumber(data.azimuth, ShownRanges::kAngleDeg, 'f', 7, QString()));
    m_uncertaintyEdit->setText(shownNumber(double(data.azimuthStdDev), ShownRanges::kAngleDeg, 'f', 7, QString()));
    emit dataChanged(data);
    // setText does not emit textEdited, so the new texts have to be judged explicitly.
    checkEntry();
}

FusorAzimuthEntry CAlignmentModeWidget::azimuthEntry() const
{
    return checkFusorAzimuthEntry(m_azimuthEdit->text(), m_uncertaintyEdit->text(), m_minUncertainty,
                                  m_maxUncertainty);
}

bool CAlignmentModeWidget::isEntryComplete() const
{
    // Other modes count as complete whatever the hidden azimuth inputs hold.
    return alignmentMode() != eAlignmentInitialAzimuth || azimuthEntry().isValid();
}

// The range text and the Submit block follow the chosen method: only the
// initial-azimuth method needs the azimuth inputs. The block is reported when
// it changes, so that loading values mid-submit does not re-judge Submit.
void CAlignmentModeWidget::checkEntry()
{
    // With the range 1 to 25, typing 30 as the uncertainty shows the range text and emits
    // DisableSubmitButton(true) once; typing 31 next emits nothing more. Switching to Automatic
    // hides the text and emits false.
    const bool needed = alignmentMode() == eAlignmentInitialAzimuth;
    m_errorLabel->setVisible(needed && azimuthEntry().uncertaintyOutside);
    const bool refused = !isEntryComplete();
    if (refused == m_entryRefused)
        return;
    // Stored before the signal goes out, so a connected slot that leads back into checkEntry finds
    // the new state and does not emit again.
    m_entryRefused = refused;
    emit DisableSubmitButton(refused);
}

bool CAlignmentModeWidget::hasGeneration7Modes() const
{
    return m_modeCombo->findText(QStringLiteral("Static"), Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
}

void CAlignmentModeWidget::setGeneration(int generation)
{
    m_generation = generation;
    // The wide range is set first and narrowed only for generation 0. Before the first call both
    // limits are 0, so an entry cannot be judged properly until then.
    m_minUncertainty = 0.0002778;
    m_maxUncertainty = 45.0;
    if (generation == 0) {
        if (!hasGeneration7Modes()) {
            m_modeCombo->addItem(tr("Static"), int(eAlignmentStatic));
            m_modeCombo->addItem(tr("Kinematic"), int(eAlignmentKinematic));
        }
        m_minUncertainty = 1.0;
        m_maxUncertainty = 25.0;
    }
    // Generation 0 gives "Valid Range {1 - 25}".
    m_errorLabel->setText(tr("Valid Range {%1 - %2}").arg(rangeNumber(m_minUncertainty), rangeNumber(m_maxUncertainty)));
    // The shown uncertainty is judged against the range now in force.
    checkEntry();
}

void CAlignmentModeWidget::setEditable(bool editable)
{
    m_azimuthEdit->setEnabled(editable);
    m_uncertaintyEdit->setEnabled(editable);
    m_modeCombo->setEnabled(editable);
}

void CAlignmentModeWidget::onDataChanged()
{
    // A combo without a current row has no mode to announce.
    if (m_modeCombo->currentIndex() < 0)
        return;
    const FUSOR_ALIGNMENT_MODE mode = alignmentMode();
    const bool azimuth = mode == eAlignmentInitialAzimuth;
    m_azimuthEdit->setEnabled(azimuth);
    m_uncertaintyEdit->setEnabled(azimuth);
    m_azimuthEdit->setVisible(azimuth);
    m_uncertaintyEdit->setVisible(azimuth);
    m_azimuthCaption->setVisible(azimuth);
    m_uncertaintyCaption->setVisible(azimuth);
    // The mode goes out before the azimuth. The test below looks only at the texts, so a valid
    // azimuth is also announced while another mode is chosen.
    emit dataChanged(mode);
    // An empty or refused entry is no azimuth: it never reaches the fields
    // as 0.
    if (azimuthEntry().isValid())
        emit dataChanged(initAzimuthData());
    checkEntry();
}

// Runs at each edit by the user, since it is connected to textEdited, and leaves the mode
// unannounced because that has not changed.
void CAlignmentModeWidget::onAzimuthUncertEditingFinished()
{
    // A valid uncertainty reaches the fields as it is typed, as on the
    // wizard's alignment page.
    if (azimuthEntry().isValid())
        emit dataChanged(initAzimuthData());
    checkEntry();
}

void CAlignmentModeWidget::on_ALignModeHelpBtn_clicked(bool checked)
{
    // The limits are filled in at the click, so the help matches the generation set last.
    const QString text = fusorHelpText(QStringLiteral("CAlignmentModeWidget"))
                             .arg(rangeNumber(m_minUncertainty), rangeNumber(m_maxUncertainty));
    showHelp(checked, QStringLiteral("\t         coarse or kinematic alignment,whichever is possible first."), 1.6,
             hasGeneration7Modes() ? 16 : 9, text);
}
