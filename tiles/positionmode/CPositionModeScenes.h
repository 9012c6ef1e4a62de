#pragma once

#include <QGraphicsScene>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "CConfig.h"

#include "IAbstractPositionModeScene.h"

class CCustomWizard;
class CFooter;
class QLabel;
class QWidget;

// Tile size 0: a badge naming the receiver's position mode over "ACTIVE",
// "CONFIGURED" or "DEFAULT", in the state colour, with a footer.
class CDetailedSmallSizePositionModeScene : public QGraphicsScene, public IAbstractPositionModeScene
{
    Q_OBJECT
    Q_INTERFACES(IAbstractPositionModeScene)

public:
    explicit CDetailedSmallSizePositionModeScene(QObject* parent = nullptr);
    ~CDetailedSmallSizePositionModeScene() override;

    void updatePositionMode(const FullViewWizardInfo& record) override;
    void setVersionData(const QList<CGPSDataHelper::ePositionMode>&) override {}
    void resetWizard() override {}
    void notifyHidden() override {}
    void initWizard(CConfig*) override {}

    QLabel* modeLabel() const { return m_modeLabel; }
    QLabel* stateLabel() const { return m_stateLabel; }
    CFooter* footer() const { return m_footer; }
    // The name of the mode label's text colour: "black" or "white".
    QString textColorName() const { return m_textColorName; }

private:
    void showState();
    QString modeStyleSheet() const;

    QLabel* m_modeLabel = nullptr;
    QLabel* m_stateLabel = nullptr;
    CFooter* m_footer = nullptr;
    QWidget* m_container = nullptr;
    CPositionModeStatus m_status;
    QString m_textColorName;
    double m_scale = 1.0;
};

// Tile size 1: an empty canvas; the tile places its large/medium view in it.
class CDetailedMediumSizePositionModeScene : public QGraphicsScene, public IAbstractPositionModeScene
{
    Q_OBJECT
    Q_INTERFACES(IAbstractPositionModeScene)

public:
    using QGraphicsScene::QGraphicsScene;
    void updatePositionMode(const FullViewWizardInfo&) override {}
    void setVersionData(const QList<CGPSDataHelper::ePositionMode>&) override {}
    void resetWizard() override {}
    void notifyHidden() override {}
    void initWizard(CConfig*) override {}
};

// Tile size 2: an empty canvas, as the medium scene.
class CDetailedLargeSizePositionModeScene : public QGraphicsScene, public IAbstractPositionModeScene
{
    Q_OBJECT
    Q_INTERFACES(IAbstractPositionModeScene)

public:
    using QGraphicsScene::QGraphicsScene;
    void updatePositionMode(const FullViewWizardInfo&) override {}
    void setVersionData(const QList<CGPSDataHelper::ePositionMode>&) override {}
    void resetWizard() override {}
    void notifyHidden() override {}
    void initWizard(CConfig*) override {}
};

// Full view: hosts the position-mode wizard, which follows the scene
// rectangle, and relays between wizard and tile.
class CDetailedFullSizePositionModeScene : public QGraphicsScene, public IAbstractPositionModeScene
{
    Q_OBJECT
    Q_INTERFACES(IAbstractPositionModeScene)

public:
    explicit CDetailedFullSizePositionModeScene(QObject* parent = nullptr);

    void updatePositionMode(const FullViewWizardInfo& record) override;
    void setVersionData(const QList<CGPSDataHelper::ePositionMode>& modes) override;
    void resetWizard() override;
    void notifyHidden() override;
    void initWizard(CConfig* connection) override;

    CCustomWizard* wizard() const { return m_wizard; }
    // The last record handed over (a FullViewWizardInfo).
    QVariant wizardData() const { return m_wizardData; }
    QList<CGPSDataHelper::ePositionMode> availableModes() const { return m_availableModes; }
    CConfig* connection() const { return m_connection; }

signals:
    void enableTileView();
    void scrollToTop();
    void sendCommandList(const QStringList& commands);

public slots:
    void onRectChanged(const QRectF& rect);

private:
    // The position-mode wizard the scene hosts.
    CCustomWizard* createWizard();

    CCustomWizard* m_wizard = nullptr;
    QVariant m_wizardData;
    QList<CGPSDataHelper::ePositionMode> m_availableModes;
    QPointer<CConfig> m_connection;
};
