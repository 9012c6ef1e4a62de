/*
 * Builds a fixed-size dialog with an image beside a name and three lines of text below. The
 * constructor runs setupUi, which fills the labels with placeholder text, and then fixes the size
 * for the screen's scale. The setters replace the placeholders in any order; a label whose setter
 * is not called keeps showing "TextLabel".
 */
#include "About.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "AppLogCategory.h"
#include "ScreenDpi.h"

void Ui_About::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("About"));
    dialog->resize(350, 163);
    dialog->setMinimumSize(350, 163);
    dialog->setMaximumSize(350, 163);
    dialog->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QFont font;
    font.setPointSize(8);
    font.setBold(false);
    font.setWeight(50);
    dialog->setFont(font);
    // Given the dialog, this layout becomes the dialog's own. The two made next have no parent and
    // get one when they are nested by addLayout.
    verticalLayout_2 = new QVBoxLayout(dialog);
    verticalLayout = new QVBoxLayout;
    horizontalLayout = new QHBoxLayout;
    label_4 = new QLabel(dialog);
    label_4->setObjectName(QStringLiteral("label_4"));
    label_4->setMinimumSize(71, 71);
    label_4->setMaximumSize(71, 71);
    label_4->setScaledContents(false);
    horizontalLayout->addWidget(label_4);
    appName = new QLabel(dialog);
    appName->setObjectName(QStringLiteral("appName"));
    QFont nameFont;
    nameFont.setPointSize(10);
    nameFont.setBold(true);
    nameFont.setWeight(75);
    appName->setFont(nameFont);
    horizontalLayout->addWidget(appName);
    verticalLayout->addLayout(horizontalLayout);
    label = new QLabel(dialog);
    label->setObjectName(QStringLiteral("label"));
    label_2 = new QLabel(dialog);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_3 = new QLabel(dialog);
    label_3->setObjectName(QStringLiteral("label_3"));
    verticalLayout->addWidget(label);
    verticalLayout->addWidget(label_2);
    verticalLayout->addWidget(label_3);
    verticalLayout_2->addLayout(verticalLayout);
    dialog->setWindowTitle(QStringLiteral("Dialog"));
    for (QLabel* each : {label_4, appName, label, label_2, label_3})
        each->setText(QStringLiteral("TextLabel"));
}

About::About(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui_About)
{
    m_ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_scale = screenScale();
    qCDebug(lcApp) << "DPI factor" << m_scale;
    // Replaces the 350 by 163 limits from setupUi. The product is cut to whole pixels: a scale of
    // 1.5 gives 510 by 244.
    setFixedSize(int(m_scale * kWidthPx), int(m_scale * kHeightPx));
}

About::~About()
{
    // Frees only the struct of pointers; the labels are children of the dialog and go with it.
    delete m_ui;
}

void About::setImage(const QString& resourcePath)
{
    m_ui->label_4->setPixmap(QPixmap(resourcePath));
    // The picture is stretched to the label's square, so one that is not square is distorted.
    m_ui->label_4->setScaledContents(true);
    m_ui->label_4->setFixedSize(int(m_scale * kImagePx), int(m_scale * kImagePx));
}

void About::setAppName(const QString& text)
{
    m_ui->appName->setText(text);
}

void About::setProductName(const QString& text)
{
    m_ui->label->setText(text);
}

void About::setGuiVersion(const QString& version)
{
    m_ui->label_2->setText(QStringLiteral("GUI Version ") + version);
}

void About::setRightsNotice(const QString& holder)
{
    m_ui->label_3->setText(QStringLiteral("Copyright %1 %2. All rights reserved.").arg(QChar(0x00A9)).arg(holder));
}
