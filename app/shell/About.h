#pragma once

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The About dialog's form.
class Ui_About
{
public:
    QVBoxLayout* verticalLayout_2 = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* label_4 = nullptr;
    QLabel* appName = nullptr;
    QLabel* label = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* label_3 = nullptr;

    void setupUi(QDialog* dialog);
};

// The product's image, name, version and rights notice; reachable only when
// the theme's ShowAboutDialog switch is on.
class About : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kWidthPx = 340;
    static constexpr int kHeightPx = 163;
    static constexpr int kImagePx = 71;

    explicit About(QWidget* parent = nullptr);
    ~About() override;

    void setImage(const QString& resourcePath);
    void setAppName(const QString& text);
    void setProductName(const QString& text);
    void setGuiVersion(const QString& version);
    void setRightsNotice(const QString& holder);
    const Ui_About& form() const { return *m_ui; }

private:
    Ui_About* m_ui = nullptr;
    double m_scale = 1.0;
};
