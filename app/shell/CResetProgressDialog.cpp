/*
 * Builds a frameless dialog with a heading, a notice, a progress bar, a Cancel button and a close
 * button, and shows the percentage its caller sets. The bar itself holds the progress, so there is
 * no second copy to keep in step. Both buttons and a close request from the window system end in
 * closeResetProgress, which only asks: the dialog stays open until other code closes it. The
 * screen scale is read once at construction and sizes the two labels on every resize.
 */
#include "CResetProgressDialog.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "ScreenDpi.h"

namespace {
// The two labels keep this size only until the first resize event, which replaces it with the
// scaled kResizedPointSize.
constexpr int kTextPointSize = 12;
constexpr int kCancelPointSize = 10;
constexpr int kResizedPointSize = 10;

const char kProgressStyle[] =
    "QProgressBar::chunk:horizontal {background: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
    "stop:0 rgba(6,118,181, 255), stop:0.55 rgba(53,150,96,255), stop:0.98 rgba(96, 173, 35, 255), "
    "stop:1 rgba(118,184,0, 255)); margin: 1px; }QProgressBar {border: 1px solid gray;border-radius: "
    "4px;background:none;}";
const char kCancelStyle[] =
    "border-image: url(:/new/prefix1/images/cancel.png);\ncolor:white;\nborder-left:10px;\nborder-right:10px";

QFont pointFont(int points, bool bold)
{
    QFont font;
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}
} // namespace

CResetProgressDialog::CResetProgressDialog(QWidget* parent)
    : QDialog(parent)
    , m_scale(screenScale())
{
    setObjectName(QStringLiteral("CResetProgressDialog"));
    resize(806, 471);
    setFont(pointFont(8, false));
    setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));

    auto* outer = new QVBoxLayout(this);
    auto* box = new QFrame(this);
    box->setFrameShape(QFrame::Box);
    outer->addWidget(box);
    auto* layout = new QVBoxLayout(box);

    auto* top = new QHBoxLayout;
    // The expanding spacer takes the spare width and so pushes the close button to the right edge.
    top->addItem(new QSpacerItem(308, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_closeButton = new QPushButton(box);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setFlat(true);
    // Push buttons in a QDialog are auto-default unless told otherwise, so Return could press this
    // one.
    m_closeButton->setAutoDefault(false);
    m_closeButton->setIcon(QIcon(QStringLiteral(":/new/prefix1/images/close.png")));
    top->addWidget(m_closeButton);
    layout->addLayout(top);

    m_heading = new QLabel(QStringLiteral("Receiver is Resetting. Please wait..."), box);
    m_heading->setObjectName(QStringLiteral("heading"));
    m_heading->setFont(pointFont(kTextPointSize, true));
    m_heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_heading);
    m_label2 = new QLabel(QStringLiteral("       If you press Cancel, current connection will be closed         "), box);
    m_label2->setObjectName(QStringLiteral("label_2"));
    m_label2->setFont(pointFont(kTextPointSize, false));
    m_label2->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_label2);

    auto* column = new QVBoxLayout;
    column->setSpacing(20);
    column->setContentsMargins(45, 10, 45, 0);
    m_progressBar = new QProgressBar(box);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    m_progressBar->setStyleSheet(QLatin1String(kProgressStyle));
    column->addWidget(m_progressBar);
    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), box);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setFont(pointFont(kCancelPointSize, false));
    m_cancelButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // No default button: a Return meant for a box beside the dialog must not
    // close the connection window while the receiver resets.
    m_cancelButton->setAutoDefault(false);
    m_cancelButton->setDefault(false);
    m_cancelButton->setStyleSheet(QLatin1String(kCancelStyle));
    column->addWidget(m_cancelButton);
    layout->addLayout(column);

    // Without a frame there is no title bar, which leaves closeButton as the visible way to close.
    // Changing the flags hides a visible window, so this belongs before the first show.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    connect(m_cancelButton, &QPushButton::clicked, this, &CResetProgressDialog::ResetProgresscancelbtnClk);
    connect(m_closeButton, &QPushButton::clicked, this, &CResetProgressDialog::ResetProgresscancelbtnClk);
}

void CResetProgressDialog::setProgress(int percent)
{
    // QProgressBar ignores a value outside its range, here the default 0 to 100: after 40, a call
    // with 120 leaves the bar at 40.
    m_progressBar->setValue(percent);
}

int CResetProgressDialog::progress() const
{
    return m_progressBar->value();
}

void CResetProgressDialog::ResetProgresscancelbtnClk()
{
    emit closeResetProgress();
}

void CResetProgressDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape would hide the progress while the reset runs, and Return has
    // nothing to press: the dialog ends with the reset or with a confirmed Cancel.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void CResetProgressDialog::closeEvent(QCloseEvent* event)
{
    // A close from the window system is a Cancel: it asks as Cancel does.
    if (event->spontaneous()) {
        // Ignoring the event keeps the dialog on screen, and the early return skips the base
        // class, which would reject the dialog. A close() made by the program is not spontaneous
        // and takes the normal path below.
        event->ignore();
        emit closeResetProgress();
        return;
    }
    QDialog::closeEvent(event);
}

void CResetProgressDialog::resizeEvent(QResizeEvent* event)
{
    // Starts from the application's default font, not the labels' present one. At a scale of 1.5
    // the size becomes 15 points.
    QFont font;
    font.setPointSize(int(m_scale * kResizedPointSize));
    m_label2->setFont(font);
    // Bold is switched on after m_label2 has taken its copy, so only the heading gets it.
    font.setBold(true);
    m_heading->setFont(font);
    QDialog::resizeEvent(event);
}
