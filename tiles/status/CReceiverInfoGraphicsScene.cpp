/*
 * Draws the receiver's components as titled blocks of label and value pairs on a fixed grid.
 * sectionTable decides which component types are drawn, in what order and with which rows;
 * drawSections picks one of the two grids filled by the constructor, places the blocks and returns
 * a height for them and the button. Until the first drawSections call the scene shows a
 * placeholder text. Copying takes two steps: the button only emits a request, and setVersionText
 * puts the text it is given on the clipboard if the scene has focus.
 */
#include "CReceiverInfoGraphicsScene.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsProxyWidget>
#include <QGraphicsSimpleTextItem>
#include <QPushButton>

#include "ScreenDpi.h"
#include "SharedWidgets.h"

namespace {

const char kXPos[] = "XPOS";
const char kYPos[] = "YPOS";
constexpr int kReceiverCard = 1;
constexpr int kSecondReceiverCard = 13;
constexpr int kSmallGridLimit = 5;   // more components than this take the large grid
constexpr double kTitlePointSize = 15;
constexpr int kValuePointSize = 12;
constexpr double kCopyButtonWidth = 100;
constexpr double kCopyButtonHeight = 40;
constexpr double kCopyButtonFontPx = 20;
// Not scaled: the feature values are wider than the component values.
constexpr int kFeatureValueShift = 30;

struct Section
{
    int type;
    const char* title;
    // The key is looked up in the component's values and may differ from the label: "Name:" shows
    // the value kept under "Model:".
    QList<std::pair<const char*, const char*>> rows;   // label, key
};

// The list order is the drawing order, and a component whose type has no entry is not drawn.
// Several sections share card, radio and application, so a change to one of these shows in each
// section using it.
const QList<Section>& sectionTable()
{
    static const QList<std::pair<const char*, const char*>> card{
        {"PSN:", "PSN:"}, {"SW Version:", "SW Version:"}, {"HW Version:", "HW Version:"}, {"Model:", "Model:"}};
    static const QList<std::pair<const char*, const char*>> radio{
        {"Model:", "Model:"}, {"SW Version:", "SW Version:"}, {"Boot Version:", "Boot Version:"}};
    static const QList<std::pair<const char*, const char*>> application{{"Name:", "Model:"},
                                                                        {"SW Version:", "SW Version:"}};
    static const QList<Section> table{
        {1, "Receiver Data:", card},
        {13, "ZNQBORD2:", card},
        {14, "Bluetooth:", radio},
        {15, "Wi-Fi:", radio},
        {16, "Cellular:", radio},
        {8, "User Info:", {{"PSN:", "PSN:"}, {"Name:", "Model:"}}},
        {int(0x3A7A0008u), "Web Content:", application},
        {int(0x3A7A0001u), "User App:", application},
        {int(0x3A7A0005u), "User App Auto:", application},
        {3, "Enclosure:", {{"PSN:", "PSN:"}}},
        {12, "ZNR6 FPGA:", {{"SW Version:", "SW Version:"}}},
        {int(0x3A7A0000u), "Height Model:", {{"Name:", "Model:"}}},
    };
    return table;
}

const Section* sectionOf(int type)
{
    for (const Section& section : sectionTable()) {
        if (section.type == type)
            return &section;
    }
    return nullptr;
}

const char kFeaturesTitle[] = "Features:";
const char* const kFeatureRows[] = {"Constellations:", "Frequencies:", "Others:",
                                    "RTK:", "Corrections:", "Position Rate:"};

} // namespace

const QString& CReceiverInfoGraphicsScene::placeholderText()
{
    static const QString text = QStringLiteral("Receiver Info not available in the file");
    return text;
}

const QList<int>& CReceiverInfoGraphicsScene::drawingOrder()
{
    static const QList<int> order = [] {
        QList<int> types;
        for (const Section& section : sectionTable())
            types << section.type;
        return types;
    }();
    return order;
}

CReceiverInfoGraphicsScene::CReceiverInfoGraphicsScene(QObject* parent)
    : QGraphicsScene(parent)
    , m_scale(screenScale())
{
    m_copyButton = new QPushButton(QStringLiteral("COPY"));
    m_copyButton->setStyleSheet(QStringLiteral("color:%1;background-color:%2;border-color:beige;"
                                               "font-size:%3px;font-weight:bold;")
                                    .arg(QColor(0xef, 0xed, 0xed).name(), QColor(0x00, 0x93, 0x8f).name(),
                                         QString::number(kCopyButtonFontPx * m_scale, 'g', 6)));
    m_copyButton->setFixedSize(int(kCopyButtonWidth * m_scale), int(kCopyButtonHeight * m_scale));
    connect(m_copyButton, &QPushButton::pressed, this, &CReceiverInfoGraphicsScene::copyVersionDataToClipBoard);
    addWidget(m_copyButton);
    m_copyButton->hide();

    // Sends a focus-in event at once, so focusInEvent below sets m_focus already during
    // construction.
    setFocus();
    fillGrids();

    m_titleFont = QFont(defaultFontFamily());
    // int() cuts the fraction, so a scale of 1.25 gives 18 points, not 18.75.
    m_titleFont.setPointSize(int(kTitlePointSize * m_scale));
    m_titleFont.setBold(true);
    m_valueFont = QFont(defaultFontFamily());
    m_valueFont.setPointSize(kValuePointSize);
    m_valueFont.setBold(false);

    m_placeholder = new QGraphicsSimpleTextItem(placeholderText());
    m_placeholder->setFont(m_titleFont);
    m_placeholder->setPos(0, 0);
    addItem(m_placeholder);
}

CReceiverInfoGraphicsScene::~CReceiverInfoGraphicsScene()
{
    // Once taken out by removeItem, the placeholder no longer belongs to the scene and must be
    // deleted here; while it is still in the scene, the scene deletes it.
    if (m_placeholder && !m_placeholder->scene())
        delete m_placeholder;
}

// Fills both grids with 1-based positions, counted left to right and then down. The columns after
// the first are scaled here, while the y values are stored unscaled and scaled when a block is
// drawn.
void CReceiverInfoGraphicsScene::fillGrids()
{
    const int wideColumn = int(unsigned(900 * m_scale));
    // Six places serve up to five components, because the receiver card takes a second place for
    // its features. Position 4 is even and in the second row: the wide column, y 200.
    for (int position = 1; position <= 6; ++position) {
        QMap<QString, int> entry{{kXPos, 360}, {kYPos, 25}};
        if (position % 2 == 0)
            entry[kXPos] = wideColumn;
        if (position == 3 || position == 4)
            entry[kYPos] = 200;
        if (position == 5 || position == 6)
            entry[kYPos] = 335;
        m_smallGrid.insert(position, entry);
    }
    const int middleColumn = int(unsigned(620 * m_scale));
    const int rightColumn = int(unsigned(1100 * m_scale));
    // Thirteen places hold the table's twelve sections plus the features. Position 8 has remainder
    // 2 and lies in 7 to 9: the middle column, y 315.
    for (int position = 1; position <= 13; ++position) {
        QMap<QString, int> entry{{kXPos, 130}, {kYPos, 25}};
        if (position != 13 && position % 3 == 2)
            entry[kXPos] = middleColumn;
        if (position != 13 && position % 3 == 0)
            entry[kXPos] = rightColumn;
        if (position >= 4 && position <= 6)
            entry[kYPos] = 200;
        else if (position >= 7 && position <= 9)
            entry[kYPos] = 315;
        else if (position >= 10 && position <= 12)
            entry[kYPos] = 410;
        else if (position == 13)
            entry[kYPos] = 505;
        m_largeGrid.insert(position, entry);
    }
}

void CReceiverInfoGraphicsScene::drawSection(int x, int y, const QString& title, const QList<Row>& rows,
                                             const QMap<QString, QString>& values, bool features)
{
    auto* titleItem = addSimpleText(title, m_titleFont);
    titleItem->setPos(x, y);
    const int labelColumn = int(x + m_labelIndent * m_scale);
    const int valueColumn = features ? int(labelColumn + m_valueColumnOffset * m_scale + kFeatureValueShift)
                                     : int(labelColumn + m_valueColumnOffset * m_scale);
    int row = int(y + m_firstRowOffset * m_scale);
    bool first = true;
    for (const Row& entry : rows) {
        // The position is cut to whole pixels at each row, not at the end: a scaled step of 22.5
        // from 100 gives 122 and then 144, not 145.
        if (!first)
            row = int(row + m_rowStep * m_scale);
        first = false;
        auto* label = addSimpleText(QString::fromLatin1(entry.label), m_valueFont);
        label->setPos(labelColumn, row);
        // A key the component does not have gives an empty text, so its label stands alone.
        auto* value = addSimpleText(values.value(QString::fromLatin1(entry.key)), m_valueFont);
        value->setPos(valueColumn, row);
    }
}

quint32 CReceiverInfoGraphicsScene::drawSections()
{
    // removeItem hands the item back without deleting it, and the destructor relies on that; the
    // scene test lets later calls pass.
    if (m_placeholder && m_placeholder->scene() == this)
        removeItem(m_placeholder);
    double height = 0;

    const int n = m_components.size();
    if (n > 0) {
        m_componentTypes = m_components.keys();
        m_drawingOrder.clear();
        for (int type : drawingOrder()) {
            if (m_componentTypes.contains(type))
                m_drawingOrder << type;
        }
        const Grid& grid = n > kSmallGridLimit ? m_largeGrid : m_smallGrid;
        int p = 1;
        for (int type : qAsConst(m_drawingOrder)) {
            // Not null, as the types come from drawingOrder, which is built from the same table.
            const Section* section = sectionOf(type);
            QList<Row> rows;
            for (const auto& row : section->rows)
                rows.append(Row{row.first, row.second});
            QMap<QString, int> entry = grid.value(p);
            // Only y is scaled here; the x columns already hold their final values.
            drawSection(entry.value(kXPos), int(entry.value(kYPos) * m_scale), QString::fromLatin1(section->title),
                        rows, m_components.value(type), false);
            // The features take the next place but are not counted in n, so with this card present
            // the last component stands at n + 1. Of three listed components the card takes place
            // 1, the features 2 and the others 3 and 4, and the height is measured from place 4, y
            // 200.
            if (type == kReceiverCard) {
                // True when the card is the only component: it comes first in the table, so p is 1
                // here.
                if (p == n)
                    height = int(entry.value(kYPos) + m_featuresExtra * m_scale);
                ++p;
                entry = grid.value(p);
                QList<Row> featureRows;
                for (const char* label : kFeatureRows)
                    featureRows.append(Row{label, label});
                drawSection(entry.value(kXPos), int(entry.value(kYPos) * m_scale), QString::fromLatin1(kFeaturesTitle),
                            featureRows, m_features, true);
            } else if (p == n + 1) {
                const double extra = type == kSecondReceiverCard ? m_secondCardExtra : m_commonExtra;
                height = int(entry.value(kYPos) + extra * m_scale);
            }
            ++p;
        }
    }

    const double buttonHeight = m_copyButton->height();
    if (int(height + buttonHeight) > height)
        height += buttonHeight;
    const QRectF rect = sceneRect();
    if (QGraphicsProxyWidget* proxy = m_copyButton->graphicsProxyWidget())
        proxy->setPos(int(rect.width()), int(rect.height()));
    return quint32(height);
}

// Clamps to the far edge first and the near edge last, so in a rectangle smaller than the button
// the left and top edges win. With a right edge of 800 and a button 100 wide, an x of 800 becomes
// 700.
void CReceiverInfoGraphicsScene::keepCopyButtonInside(const QRectF& rect)
{
    QGraphicsProxyWidget* proxy = m_copyButton->graphicsProxyWidget();
    if (!proxy)
        return;
    const QPointF place = proxy->pos();
    const qreal x = qMax(rect.left(), qMin(place.x(), rect.right() - m_copyButton->width()));
    const qreal y = qMax(rect.top(), qMin(place.y(), rect.bottom() - m_copyButton->height()));
    proxy->setPos(int(x), int(y));
}

void CReceiverInfoGraphicsScene::setPlaybackMode(bool playback)
{
    m_copyButton->setVisible(!playback);
}

void CReceiverInfoGraphicsScene::setVersionText(const QString& text)
{
    m_versionText = text;
    // Without focus the text is only kept, so a version text that arrives while the user works
    // elsewhere leaves the clipboard alone.
    if (m_focus)
        QApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

void CReceiverInfoGraphicsScene::copyVersionDataToClipBoard()
{
    emit requestLogVersionAbbv();
}

void CReceiverInfoGraphicsScene::focusInEvent(QFocusEvent* event)
{
    m_focus = true;
    // The base class gives focus back to the item that last had it, so the override must still
    // call it.
    QGraphicsScene::focusInEvent(event);
}

void CReceiverInfoGraphicsScene::focusOutEvent(QFocusEvent* event)
{
    m_focus = false;
    QGraphicsScene::focusOutEvent(event);
}
