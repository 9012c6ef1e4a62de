#pragma once

#include <QColor>
#include <QFont>
#include <QMap>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

// A flat text button of the interference button bars, styled by a style sheet
// built from its colour and paddings.
class CustomITBButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CustomITBButton(QWidget* parent = nullptr);

    void setKey(const QString& key) { m_key = key; }
    QString key() const { return m_key; }
    void setBackgroundColor(const QColor& color);
    // Change only the style text, not the paddings the preferred size uses.
    void setHorizontalPadding(int padding);
    void setVerticalPadding(int padding);
    void applyStyle();
    int preferredWidth() const;
    int preferredHeight() const;

private:
    QString m_key;
    int m_verticalPadding = 3;
    int m_horizontalPadding = 4;
    QString m_verticalPaddingStyle;
    QString m_horizontalPaddingStyle;
    QString m_backgroundStyle;
    const QString m_borderStyle = QStringLiteral("border: 1px solid grey;");
    const QString m_pressedStyle = QStringLiteral("QPushButton:pressed{border-style: none;}");
};

// A horizontal bar of CustomITBButtons addressed by name, laid out in the
// order they were added, all as wide as the longest text.
class CustomITBBtnGroup : public QWidget
{
    Q_OBJECT

public:
    explicit CustomITBBtnGroup(QWidget* parent = nullptr);

    void addButton(const QString& name, const QString& text);
    void removeButton(const QString& name);
    void removeAllButtons();
    CustomITBButton* button(const QString& name) const;
    QList<CustomITBButton*> buttons() const;
    void hideAllButtons();
    void showAllButtons();
    void showButton(const QString& name);
    void setButtonColor(const QString& name, const QColor& color);
    void setAllButtonsColor(const QColor& color);
    void setButtonFont(const QFont& font);
    QFont buttonFont() const { return m_font; }
    void setSpacing(double spacing) { m_spacing = spacing; }
    void setButtonHeight(double height) { m_buttonHeight = height; }
    void setAvailableWidth(double width) { m_availableWidth = width; }
    void setHorizontalPadding(int padding) { m_horizontalPadding = padding; }
    void setVerticalPadding(int padding) { m_verticalPadding = padding; }
    void arrangeButtons();
    QString longestButtonText() const;
    // With no visible button this is 0.
    double preferredWidth() const;
    // The height the highest shown button needs for all lines of its text
    // in its font (setButtonFont) and style.
    int tallestButtonHeight() const;
    QStringList order() const { return m_order; }

signals:
    void esButtonClicked(QString key);

public slots:
    void onBtnClicked();

private:
    int commonTextWidth() const;

    QMap<QString, CustomITBButton*> m_buttons;
    double m_spacing = 0.0;
    double m_buttonHeight = 0.0;
    double m_availableWidth = 0.0;
    double m_verticalPadding = 0.0;
    double m_horizontalPadding = 0.0;
    QFont m_font;
    QColor m_defaultColor;
    QMap<QString, QColor> m_buttonColors;
    QStringList m_order;
};
