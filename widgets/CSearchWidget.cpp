/*
 * Builds a small frameless tool window holding a white boxed frame with a line edit and an icon
 * side by side. The constructor creates the children first, then sets the final width and window
 * flags, and last chains the edit's textChanged signal to the widget's own signal, so listeners
 * need not know the edit.
 */
#include "CSearchWidget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "ScreenDpi.h"

namespace {
constexpr int kFormWidthPx = 188;
constexpr int kFormHeightPx = 26;
constexpr int kScaledWidthPx = 100;
constexpr int kSearchIconPx = 16;
constexpr int kEditPointSize = 10;
} // namespace

CSearchWidget::CSearchWidget(QWidget* parent)
    : QWidget(parent)
    , m_scale(screenScale())
{
    setupUi();
    // Replaces the fixed width set in setupUi(), so it must come after that call; the height stays
    // unscaled. At a scale of 1.5 the widget is 150 wide and 26 high.
    setFixedWidth(int(kScaledWidthPx * m_scale));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    connect(m_searchEdit, &QLineEdit::textChanged, this, &CSearchWidget::searchEditTextChanged);
}

void CSearchWidget::setupUi()
{
    setObjectName(QStringLiteral("CSearchWidget"));
    setWindowTitle(QStringLiteral("Form"));
    setFixedSize(kFormWidthPx, kFormHeightPx);

    auto* outer = new QHBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setFrameShape(QFrame::Box);
    m_frame->setFrameShadow(QFrame::Plain);
    // Without a selector the rule also reaches the frame's children, so the edit and the icon get
    // the white background too.
    m_frame->setStyleSheet(QStringLiteral("background-color:white;\n"));
    outer->addWidget(m_frame);

    auto* inner = new QHBoxLayout(m_frame);
    inner->setContentsMargins(0, 0, 2, 0);

    m_searchEdit = new QLineEdit(m_frame);
    m_searchEdit->setObjectName(QStringLiteral("searchEdit"));
    QFont editFont;
    editFont.setPointSize(kEditPointSize);
    m_searchEdit->setFont(editFont);
    m_searchEdit->setStyleSheet(QStringLiteral("border:none;"));
    m_searchEdit->setPlaceholderText(QStringLiteral("search"));
    inner->addWidget(m_searchEdit);

    m_searchIconLable = new QLabel(m_frame);
    m_searchIconLable->setObjectName(QStringLiteral("searchIconLable"));
    m_searchIconLable->setFixedSize(kSearchIconPx, kSearchIconPx);
    m_searchIconLable->setStyleSheet(QStringLiteral("border:none;"));
    m_searchIconLable->setPixmap(QPixmap(QStringLiteral(":/new/prefix1/images/search.png")));
    m_searchIconLable->setScaledContents(true);
    inner->addWidget(m_searchIconLable);
}
