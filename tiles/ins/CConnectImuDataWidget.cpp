#include "CConnectImuDataWidget.h"

#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

#include "CConnectImuCommandDataHelper.h"
#include "COrvaneMessage.h"
#include "FusorHelpTexts.h"

namespace {

constexpr int kFlagsRole = Qt::UserRole - 1;
constexpr int kEnabledFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;

const QString& otherText()
{
    static const QString text = QStringLiteral("Other");
    return text;
}

bool isUsableImuName(const QString& text)
{
    if (text.trimmed().isEmpty() || text.compare(QLatin1String("Unknown"), Qt::CaseInsensitive) == 0)
        return false;
    if (!CAsciiMessage::isSafeFieldText(text))
        return false;
    for (const QChar c : text) {
        if (!c.isPrint())
            return false;
    }
    return true;
}

} // namespace

CConnectImuDataWidget::CConnectImuDataWidget(QWidget* parent)
    : CFusorCommandWidget(1428, parent)
{
    setWindowTitle(QStringLiteral("Form"));
    resize(973, 161);
    setCursor(Qt::ArrowCursor);
    auto* outer = new QHBoxLayout(this);
    m_groupBox = createGroupBox(QStringLiteral("connectImuGBox"), tr("Connect IMU"), QStringLiteral("14.5em"));
    outer->addWidget(m_groupBox);
    auto* grid = new QGridLayout(m_groupBox);
    grid->setContentsMargins(grid->contentsMargins().left(), 20, grid->contentsMargins().right(), 16);
    auto* inner = new QGridLayout;
    inner->setHorizontalSpacing(10);
    inner->setContentsMargins(20, 10, 0, inner->contentsMargins().bottom());
    grid->addLayout(inner, 0, 0);

    m_typeCombo = new QComboBox(m_groupBox);
    m_typeCombo->setObjectName(QStringLiteral("comboBoxIMUType"));
    m_typeCombo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QFont large = m_typeCombo->font();
    large.setPointSize(14);
    m_typeCombo->setFont(large);
    inner->addWidget(m_typeCombo, 0, 0);
    m_otherText = new QLineEdit(m_groupBox);
    m_otherText->setObjectName(QStringLiteral("otherIMUtextbox"));
    QFont normal = m_otherText->font();
    normal.setWeight(QFont::Normal);
    normal.setBold(false);
    m_otherText->setFont(normal);
    inner->addWidget(m_otherText, 0, 1);
    m_portCombo = new QComboBox(m_groupBox);
    m_portCombo->setObjectName(QStringLiteral("comboBoxIMUPort"));
    m_portCombo->setMinimumWidth(80);
    m_portCombo->setFont(large);
    inner->addWidget(m_portCombo, 0, 2);
    QToolButton* help = createHelpButton(QStringLiteral("connectIMUHelpButton"));
    inner->addWidget(help, 0, 3);
    inner->addWidget(createFusorCaption(QStringLiteral("label"), tr("IMUType"), m_groupBox), 1, 0);
    m_typeError = new QLabel(tr("Invalid IMU Type"), m_groupBox);
    m_typeError->setObjectName(QStringLiteral("imuTypeError"));
    inner->addWidget(m_typeError, 1, 1);
    inner->addWidget(createFusorCaption(QStringLiteral("label_2"), tr("IMUPort"), m_groupBox), 1, 2);

    connect(m_otherText, &QLineEdit::textChanged, this, &CConnectImuDataWidget::on_otherIMUtextbox_textChanged);
    connect(help, &QToolButton::clicked, this, &CConnectImuDataWidget::on_connectIMUHelpButton_clicked);

    m_typeError->setStyleSheet(QStringLiteral("color:%1").arg(QColor(228, 28, 69).name()));
    m_typeError->hide();
    // The index form runs first, the text form (the free-text check) after it.
    connect(m_portCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CConnectImuDataWidget::onDataChanged);
    connect(m_typeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CConnectImuDataWidget::onDataChanged);
    connect(m_typeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { on_comboBoxIMUType_currentIndexChanged(m_typeCombo->currentText()); });
    setImuPorts({1, 2, 3});
    fillImuTypes(0);
}

void CConnectImuDataWidget::fillImuTypes(int insGrade)
{
    m_typeCombo->clear();
    QList<int> codes{0};
    const QMap<int, QList<int>> groups = CConnectImuCommandDataHelper::imuTypeGroups(insGrade);
    for (const QList<int>& group : groups)
        codes += group;
    for (const int code : codes) {
        if (m_typeCombo->findData(code) < 0)
            m_typeCombo->addItem(CConnectImuCommandDataHelper::imuTypeToText(code), code);
    }
}

bool CConnectImuDataWidget::isOtherChosen() const
{
    return m_typeCombo->currentText().compare(otherText(), Qt::CaseInsensitive) == 0;
}

CConnectIMUData CConnectImuDataWidget::connectImuData() const
{
    CConnectIMUData data;
    data.port = m_portCombo->currentIndex() < 0 ? -1 : m_portCombo->currentData().toInt();
    data.type = m_typeCombo->currentIndex() < 0 ? 0 : m_typeCombo->currentData().toInt();
    return data;
}

void CConnectImuDataWidget::setConnectImuData(int port, int type)
{
    int portIndex = m_portCombo->findData(port);
    // A port or IMU type the lists lack is shown as the receiver reports
    // it: by its name, else by its number.
    if (portIndex < 0 && isPlausibleImuCode(port)) {
        const QString name = CConnectImuCommandDataHelper::portToText(port);
        m_portCombo->addItem(name.isEmpty() ? QString::number(port) : name, port);
        portIndex = m_portCombo->count() - 1;
    }
    if (portIndex >= 0)
        m_portCombo->setCurrentIndex(portIndex);
    if (isPlausibleImuCode(type) && m_typeCombo->findData(type) < 0) {
        const QString name = CConnectImuCommandDataHelper::imuTypeToText(type);
        m_typeCombo->addItem(name == QLatin1String("Unknown") ? QString::number(type) : name, type);
    }
    const int typeIndex = m_typeCombo->findData(type);
    if (typeIndex >= 0 && m_typeCombo->itemText(typeIndex) != otherText())
        m_typeCombo->setCurrentIndex(typeIndex);
    if (type != 0) {
        CConnectIMUData data;
        data.port = port;
        data.type = type;
        emit dataChanged(data);
    }
}

QString CConnectImuDataWidget::otherImuText() const
{
    if (m_typeCombo->currentIndex() >= 0 && m_typeCombo->currentData().toInt() == 0)
        return m_otherText->text();
    return QString();
}

void CConnectImuDataWidget::setOtherImuText(const QString& text)
{
    if (text.isEmpty() || CConnectImuCommandDataHelper::imuTypeFromText(text) != 0)
        return;
    const int index = m_typeCombo->findText(otherText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        m_typeCombo->setCurrentIndex(index);
    {
        const QSignalBlocker blocker(m_otherText);
        m_otherText->setText(text);
    }
    // The red hint follows the text that now stands in the box.
    updateTypeError();
}

void CConnectImuDataWidget::showNoImu()
{
    const int index = m_typeCombo->findText(otherText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    {
        const QSignalBlocker blocker(m_otherText);
        m_otherText->clear();
    }
    if (index >= 0)
        m_typeCombo->setCurrentIndex(index);
    updateTypeError();
}

bool CConnectImuDataWidget::isImuTypeValid() const
{
    if (!isOtherChosen())
        return true;
    return isUsableImuName(m_otherText->text());
}

void CConnectImuDataWidget::setImuPorts(const QList<int>& ports)
{
    m_portCombo->clear();
    for (const int port : ports)
        m_portCombo->addItem(CConnectImuCommandDataHelper::portToText(port), port);
}

void CConnectImuDataWidget::setDefaultImuType(int type)
{
    const int index = m_typeCombo->findData(type);
    if (index >= 0 && m_typeCombo->itemText(index) != otherText())
        m_typeCombo->setCurrentIndex(index);
}

void CConnectImuDataWidget::setSupportedImuTypes(int insGrade)
{
    QList<int> supported;
    const QMap<int, QList<int>> groups = CConnectImuCommandDataHelper::imuTypeGroups(insGrade);
    for (const QList<int>& group : groups)
        supported += group;
    for (int i = 0; i < m_typeCombo->count(); ++i) {
        const int code = m_typeCombo->itemData(i).toInt();
        if (supported.contains(code))
            m_typeCombo->setItemData(i, kEnabledFlags, kFlagsRole);
        else if (code != 0)
            m_typeCombo->setItemData(i, 0, kFlagsRole);
    }
}

void CConnectImuDataWidget::setEditable(bool editable)
{
    m_portCombo->setEnabled(editable);
    m_typeCombo->setEnabled(editable);
}

void CConnectImuDataWidget::setPortEditable(bool editable)
{
    m_portCombo->setEnabled(editable);
}

void CConnectImuDataWidget::onDataChanged()
{
    emit dataChanged(connectImuData());
}

void CConnectImuDataWidget::on_comboBoxIMUType_currentIndexChanged(const QString& text)
{
    m_otherText->setVisible(text == otherText());
    on_otherIMUtextbox_textChanged(m_otherText->text());
}

void CConnectImuDataWidget::updateTypeError()
{
    m_typeError->setVisible(isOtherChosen() && !m_otherText->text().isEmpty()
                            && !isUsableImuName(m_otherText->text()));
}

void CConnectImuDataWidget::on_otherIMUtextbox_textChanged(const QString&)
{
    updateTypeError();
    emit dataChanged(connectImuData());
}

void CConnectImuDataWidget::on_connectIMUHelpButton_clicked(bool checked)
{
    showHelp(checked, QStringLiteral("    IMU Type    Type of the IMU Connected to the receiver."), 1.2, 4,
             fusorHelpText(QStringLiteral("CConnectImuDataWidget")));
}
