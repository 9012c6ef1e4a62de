/*
 * Drives the connection form, the wizard and the page that opens them through their widgets, with
 * a receiver on a loopback address as the far end where a network link has to come up. The home
 * folder is a temporary one, and init deletes the preferences file before every test function and
 * data row, so each starts with nothing stored. Tests that connect type into the form, click
 * Connect, look the connection up in the registry by its name and read the preferences back from
 * disk. The time factor they set is shared static state, so they end by putting it back to 1.0.
 */
#include <QtTest>

#include <QDomDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWindow>

#include "CConfig.h"
#include "CConnectionManager.h"
#include "CDeviceSettings.h"
#include "CFileDevice.h"
#include "CNewConnectionConfigScreen.h"
#include "CNewConnectionContainerWidget.h"
#include "CNewConnectionWizard.h"
#include "CFrameBuilder.h"
#include "CPingPong.h"
#include "CTestReceiver.h"
#include "CTimeScale.h"
#include "DataFolders.h"
#include "FixedScreenDpi.h"
#include "PageTestSupport.h"
#include "IAbstractDevice.h"

using SettingsMap = QMap<eConnectionConfigurationType, QVariant>;

namespace {

// These are the numbers selectConnectionType and onShowAsConfigScreen take and
// CConfig::connectionType gives back, so one constant serves for choosing a form and for checking
// what it made.
constexpr int kNetworkKind = 2;
constexpr int kFileKind = 3;

using PageTest::readAll;

// Goes to the preferences file rather than to a widget, so a comparison with it shows what was
// stored, not what the form displays.
QString preference(const QString& tag)
{
    return PageTest::elementText(globalDevicePreferencesFile(), tag);
}

// Key clicks insert at the cursor, so the old text has to go first or the new text would be added
// to it. Real key events are used because the form must judge each intermediate text, for example
// 3, 30, 300 on the way to 3001.
void typeInto(QLineEdit* edit, const QString& text)
{
    edit->clear();
    QTest::keyClicks(edit, text);
}

// A receiver on TCP that answers the keep-alive, so a connection to it stays up.
bool listenAnsweringKeepAlive(CTestReceiver& receiver, const QHostAddress& address = QHostAddress::LocalHost)
{
    // Port 0 lets the system pick a free port; callers must read networkPort() afterwards to learn
    // which one to type into the form.
    if (!receiver.listenTcp(0, address))
        return false;
    receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
    return true;
}

// The page's windows are made at once, as the main window would make them.
void makeWindows(CNewConnectionContainerWidget& page, QObject* context)
{
    // The page learns through the bool pointer whether a window was made, so the lambda has to run
    // before the emit returns. That holds because context and page live in the same thread, which
    // makes the connection a direct one.
    QObject::connect(&page, &CNewConnectionContainerWidget::openConnectionWindowRequested, context,
                     [](const QString&, CConfig*, bool* created) { *created = true; });
}

} // namespace

// A slot whose name ends in _data fills the table for the slot of the same name, which then runs
// once per row. QFETCH finds a column by its name and type, so both must match the addColumn call
// exactly.
class TestNewConnectionForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QtTest runs no test function when this check fails, which keeps the tests from working
        // on the user's real home folder.
        QVERIFY(PageTest::useTemporaryHome(m_home));
    }
    // The result of the removal is ignored because a missing file is a normal case, for instance
    // before the first test.
    void init() { QFile::remove(globalDevicePreferencesFile()); }

    // What the user typed is never rewritten: an entry that can no longer
    // become valid is framed in red with its range shown, and Connect stays off.
    void addressAndPortAreCheckedWhileTyping_data()
    {
        // Refused and not connectable are two things: a refused flag means that no further typing
        // can make the entry valid, while connect is true only when both entries are complete and
        // in range.
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("addressRefused");
        QTest::addColumn<bool>("portRefused");
        QTest::addColumn<bool>("connect");
        QTest::newRow("valid") << "192.168.1.25" << "3001" << false << false << true;
        QTest::newRow("octet beyond 255") << "192.168.1.256" << "3001" << true << false << false;
        QTest::newRow("first octet 300") << "300.1.1.1" << "3001" << true << false << false;
        QTest::newRow("five parts") << "1.2.3.4.5" << "3001" << true << false << false;
        QTest::newRow("letters") << "10.0.0.x" << "3001" << true << false << false;
        // Zeros in front do not count against an octet: 010 is read as 10 and 001 as 1, so the
        // address is complete and in range.
        QTest::newRow("leading zeros") << "010.000.000.001" << "3001" << false << false << true;
        // 65536 is the first number above the largest port, 65535.
        QTest::newRow("port beyond 65535") << "10.0.0.1" << "65536" << false << true << false;
        QTest::newRow("port 99999") << "10.0.0.1" << "99999" << false << true << false;
        // The sign must be refused explicitly, since a plain conversion such as QString::toInt
        // reads +80 as 80.
        QTest::newRow("port with a sign") << "10.0.0.1" << "+80" << false << true << false;
        // Port 0 names no port a receiver listens on.
        QTest::newRow("port zero") << "10.0.0.1" << "0" << false << true << false;
        QTest::newRow("port one") << "10.0.0.1" << "1" << false << false << true;
        // Blanks around an entry (pasted with it) are not part of it.
        QTest::newRow("port after a blank") << "10.0.0.1" << " 47124" << false << false << true;
        QTest::newRow("port between blanks") << "10.0.0.1" << " 47124  " << false << false << true;
        QTest::newRow("address between blanks") << " 10.0.0.1 " << "3001" << false << false << true;
        // Only the outer blanks are dropped. One between digits leaves two numbers, and neither 47
        // nor 47124 may be taken for it.
        QTest::newRow("blank inside the port") << "10.0.0.1" << "47 124" << false << true << false;
        QTest::newRow("blank inside the address") << "10.0. 0.1" << "3001" << true << false << false;
        // 10.0.0 can still grow into a full address, so it gets no red frame, yet Connect stays
        // off until the fourth part is there.
        QTest::newRow("address unfinished") << "10.0.0" << "3001" << false << false << false;
        // An empty port is unfinished in the same way: nothing is marked, and Connect stays off.
        QTest::newRow("no port") << "10.0.0.1" << "" << false << false << false;
    }
    void addressAndPortAreCheckedWhileTyping()
    {
        QFETCH(QString, address);
        QFETCH(QString, port);
        QFETCH(bool, addressRefused);
        QFETCH(bool, portRefused);
        QFETCH(bool, connect);
        CNewConnectionConfigScreen form;
        form.selectConnectionType(kNetworkKind);
        // The form must be shown before the checks, because isVisible() is false for every child
        // of a hidden window and the hints could then never be seen to appear.
        form.show();
        QVERIFY(!form.connectButton()->isEnabled());
        typeInto(form.ipAddressEdit(), address);
        typeInto(form.portEdit(), port);
        // The getters give the text without its outer blanks, so a port typed as blank, 47124,
        // blank, blank is handed on as 47124.
        QCOMPARE(form.ipAddress(), address.trimmed());
        QCOMPARE(form.port(), port.trimmed());
        QCOMPARE(form.connectButton()->isEnabled(), connect);
        QCOMPARE(form.ipAddressHint()->isVisible(), addressRefused);
        QCOMPARE(form.portHint()->isVisible(), portRefused);
        // The red frame is recognised by its colour in the style sheet. Frame and hint are checked
        // against the same flag, so one cannot appear without the other.
        QCOMPARE(form.ipAddressEdit()->styleSheet().contains("#e41c45"), addressRefused);
        QCOMPARE(form.portEdit()->styleSheet().contains("#e41c45"), portRefused);
        if (portRefused)
            QVERIFY2(form.portHint()->text().contains("1 to 65535"), qPrintable(form.portHint()->text()));

        // Mending the entry takes the red frame and the range away again.
        typeInto(form.ipAddressEdit(), "10.0.0.1");
        typeInto(form.portEdit(), "3001");
        QVERIFY(!form.ipAddressHint()->isVisible() && !form.portHint()->isVisible());
        // The whole style sheet is compared, not just the missing red, so a leftover piece of the
        // refused style would fail here.
        QCOMPARE(form.ipAddressEdit()->styleSheet(), QString("border:1px solid gray"));
        QVERIFY(form.connectButton()->isEnabled());
    }

    // The ranges have room of their own: while the user types, no field,
    // label or button moves, at either scale, and each label stays beside
    // its field.
    void nothingMovesWhenARangeShows_data()
    {
        // 96 DPI is the scale 1 and 144 DPI the scale 1.5, so the least height asked of the port
        // field below goes from 20 to 30 pixels.
        QTest::addColumn<int>("dpi");
        QTest::newRow("96 DPI") << 96;
        QTest::newRow("144 DPI") << 144;
    }
    void nothingMovesWhenARangeShows()
    {
        QFETCH(int, dpi);
        // Declared before the form, so the DPI is already set while the form is built, and the
        // form is destroyed before this object.
        const FixedScreenDpi scale(dpi);
        CNewConnectionConfigScreen form;
        form.setFormTitle("Network Connection");
        form.selectConnectionType(kNetworkKind);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Takes a snapshot of every child widget's place and size. The index in the key keeps
        // widgets apart that share a class and have no object name, and mapping to the form makes
        // a shift of a parent frame visible in its children as well. Comparing two maps also fails
        // when a widget was added or removed in between.
        auto geometries = [&form]() {
            QMap<QString, QRect> places;
            const QList<QWidget*> widgets = form.findChildren<QWidget*>();
            for (int i = 0; i < widgets.size(); ++i) {
                QWidget* widget = widgets.at(i);
                const QString key = QString("%1 %2 %3").arg(i).arg(widget->metaObject()->className(),
                                                                   widget->objectName());
                places.insert(key, QRect(widget->mapTo(&form, QPoint(0, 0)), widget->size()));
            }
            return places;
        };
        // Layout work still waiting in the event queue has to finish before the first snapshot, or
        // it would later look like a move caused by typing.
        QCoreApplication::processEvents();
        const QSize size = form.size();
        const QMap<QString, QRect> before = geometries();

        QTest::keyClicks(form.ipAddressEdit(), "300.1.1.1");
        // A layout reacts to a newly shown label through a posted event, so a shift would not be
        // measurable until the queue has been processed.
        QCoreApplication::processEvents();
        QVERIFY(form.ipAddressHint()->isVisible());
        // The hint labels are children of the form too, so their own rectangles must be the same
        // hidden and shown.
        QCOMPARE(geometries(), before);
        QTest::keyClicks(form.portEdit(), "99999");
        QCoreApplication::processEvents();
        QVERIFY(form.portHint()->isVisible());
        QCOMPARE(geometries(), before);
        QCOMPARE(form.size(), size);

        // Each range is under its own field, above the next row, and whole.
        auto place = [&form](QWidget* widget) { return QRect(widget->mapTo(&form, QPoint(0, 0)), widget->size()); };
        const QRect address = place(form.ipAddressEdit());
        const QRect addressHint = place(form.ipAddressHint());
        const QRect port = place(form.portEdit());
        const QRect portHint = place(form.portHint());
        // QRect::bottom() is top + height - 1, the last pixel row inside the rectangle. A hint may
        // therefore begin on the last row of its field but no higher, and it must end before the
        // first row of the port field.
        QVERIFY(addressHint.top() >= address.bottom() && addressHint.bottom() < port.top());
        QVERIFY(portHint.top() >= port.bottom());
        for (QLabel* hint : {form.ipAddressHint(), form.portHint()})
            QVERIFY2(hint->height() >= hint->fontMetrics().height(), qPrintable(hint->text()));
        // Labels are matched to fields by the start of their text, and a label with any other text
        // is skipped. Beside its field means that the label's vertical middle lies within the
        // field's rows, so the two need not be equally high.
        for (QLabel* label : form.networkFrame()->findChildren<QLabel*>()) {
            QLineEdit* field = label->text().startsWith("IP") ? form.ipAddressEdit()
                : label->text().startsWith("Port")            ? form.portEdit()
                                                               : nullptr;
            if (!field)
                continue;
            const int middle = place(label).center().y();
            QVERIFY2(middle >= place(field).top() && middle <= place(field).bottom(), qPrintable(label->text()));
        }
        // Texts take the scale: labels, entries and buttons alike.
        const qreal expected = QApplication::font().pointSizeF() * dpi / 96.0;
        for (QWidget* widget : std::initializer_list<QWidget*>{form.portHint(), form.portEdit(), form.connectButton()})
            QVERIFY2(qAbs(QFontInfo(widget->font()).pointSizeF() - expected) < 0.6,
                     qPrintable(QString("%1: %2 pt, not %3").arg(widget->objectName()).arg(QFontInfo(widget->font()).pointSizeF()).arg(expected)));
        QVERIFY(form.portEdit()->height() >= int(20 * dpi / 96.0));
        QVERIFY(form.connectButton()->geometry().bottom() < form.height());
    }

    // Stored values are shown as stored, and judged like typed ones.
    void storedRefusedValuesAreShownAndMarked()
    {
        CNewConnectionConfigScreen form;
        form.selectConnectionType(kNetworkKind);
        // The values come in without key events and before the form is shown, so the marks may
        // depend neither on typing nor on the window being visible.
        form.setNetworkData({{"ipAddress", "300.1.1.1"}, {"port", "99999"}, {"tcpProtocol", true}});
        form.show();
        QCOMPARE(form.ipAddress(), QString("300.1.1.1"));
        QCOMPARE(form.port(), QString("99999"));
        QVERIFY(form.ipAddressHint()->isVisible() && form.portHint()->isVisible());
        QVERIFY(!form.connectButton()->isEnabled());
    }

    // The expected values trace a step size that follows the value. From the start at 100 the
    // first arrow moves by 1 to 101, and above 100 the step is 100, which gives 201. Below 100 the
    // step is 10, so 99 is followed by 89.
    void rateStepsByTensBelowAndHundredsAbove()
    {
        CNewConnectionConfigScreen form;
        QSpinBox* rate = form.rateBox();
        QCOMPARE(rate->value(), 100);
        rate->stepUp();
        QCOMPARE(rate->value(), 101);
        rate->stepUp();
        QCOMPARE(rate->value(), 201);
        rate->setValue(100);
        // The step is set after the value, because moving to 100 may itself change the step. With
        // a step of 1 the next arrow gives 99, and only then does the step of 10 take over.
        rate->setSingleStep(1);
        rate->stepDown();
        QCOMPARE(rate->value(), 99);
        rate->stepDown();
        QCOMPARE(rate->value(), 89);
        // Through 90: up runs 100, 200; down from 200 runs 100, 90.
        rate->setValue(90);
        rate->stepUp();
        QCOMPARE(rate->value(), 100);
        rate->stepUp();
        QCOMPARE(rate->value(), 200);
        rate->stepDown();
        QCOMPARE(rate->value(), 100);
        rate->stepDown();
        QCOMPARE(rate->value(), 90);
    }

    // The stepping rules belong to the arrows: a typed rate is taken as typed,
    // whichever step the arrows last left (200 leaves the large step).
    void typedRateIsTakenAsTyped_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("rate");
        QTest::newRow("100 after 200") << 200 << "100" << 100;
        // Typing 1000 passes through 1, 10 and 100, values on both sides of the point where the
        // step changes. None of them may make the box alter the text that is still being typed.
        QTest::newRow("1000 after 200") << 200 << "1000" << 1000;
        QTest::newRow("10 after 200") << 200 << "10" << 10;
        QTest::newRow("1000 after 50") << 50 << "1000" << 1000;
        QTest::newRow("100 at the start") << 100 << "100" << 100;
    }
    void typedRateIsTakenAsTyped()
    {
        QFETCH(int, before);
        QFETCH(QString, typed);
        QFETCH(int, rate);
        CNewConnectionConfigScreen form;
        QSpinBox* box = form.rateBox();
        box->setValue(before);
        // QSpinBox::clear() leaves the suffix in place, so the digits typed next stand before the
        // percent sign, as the last check of this test expects.
        box->clear();
        QTest::keyClicks(box, typed);
        QCOMPARE(box->value(), rate);
        // The value is checked before and after Enter, because committing the text is a second
        // moment at which it could be changed.
        QTest::keyClick(box, Qt::Key_Enter);
        QCOMPARE(form.rate(), rate);
        QCOMPARE(box->text(), typed + "%");
    }

    void playbackConnectNeedsOnlyAFileText()
    {
        CNewConnectionConfigScreen form;
        form.selectConnectionType(kFileKind);
        // This form is never shown, so isVisible() would be false for both frames. isVisibleTo()
        // tells whether a frame would appear if the form were shown.
        QVERIFY(form.playbackFrame()->isVisibleTo(&form));
        QVERIFY(!form.networkFrame()->isVisibleTo(&form));
        QVERIFY(!form.connectButton()->isEnabled());
        // The path names no existing file and Connect still comes on: the form asks for a text
        // here, not for a file that can be opened.
        typeInto(form.fileEdit(), "/no/such/file.gps");
        QVERIFY(form.connectButton()->isEnabled());
        form.setFileChooser([](const QString&) { return QString(); });   // the dialog cancelled
        // The chooser's result replaces the text even when it is empty, so a cancelled choice
        // clears the earlier path and turns Connect off again.
        form.browseButton()->click();
        QVERIFY(form.filePath().isEmpty());
        QVERIFY(!form.connectButton()->isEnabled());
    }

    void playbackDataFromTextsAndNothingStoredGivesHundredPercent()
    {
        CNewConnectionConfigScreen form;
        form.setPlaybackData({{"filePath", ""}, {"rate", ""}, {"repeat", ""}});
        QCOMPARE(form.rate(), 100);
        QVERIFY(form.repeatNoButton()->isChecked());
        // The values are texts, as they are in the preferences file, so the form has to convert
        // them: 250 becomes the number for the rate box, and Yes selects repeating.
        form.setPlaybackData({{"filePath", "/data/a.gps"}, {"rate", "250"}, {"repeat", "Yes"}});
        QCOMPARE(form.filePath(), QString("/data/a.gps"));
        QCOMPARE(form.rate(), 250);
        QVERIFY(form.isRepeat());
    }

    void wizardPagesCompleteWithoutRangeChecks()
    {
        CNewConnectionWizard wizard;
        wizard.addressEdit()->setText("999.999.999.999");
        QVERIFY(wizard.page(CNewConnectionWizard::eAddressPage)->isComplete());
        wizard.portEdit()->setText("99999");
        QVERIFY(wizard.page(CNewConnectionWizard::ePortPage)->isComplete());
        wizard.fileEdit()->setText("/no/such/file.gps");
        QVERIFY(!wizard.page(CNewConnectionWizard::eFilePage)->isComplete());
        wizard.setNetworkData({{"ipAddress", "1.2.3.4"}, {"port", "5"}, {"tcpProtocol", false}});
        QVERIFY(wizard.udpButton()->isChecked());
        // Read through the wizard's field name rather than the line edit, so the check also covers
        // the registration of that field.
        QCOMPARE(wizard.field("network.ipAddress").toString(), QString("1.2.3.4"));
        QCOMPARE(wizard.rateBox()->value(), 100);
    }

    void firstNetworkConnectWritesTheDevicePreferences()
    {
        CTimeScale::setFactor(0.05);
        CTestReceiver receiver;
        QVERIFY(listenAnsweringKeepAlive(receiver));
        const QString port = QString::number(receiver.networkPort());
        CConnectionManager registry;
        CNewConnectionContainerWidget page(&registry);
        QStringList asked;
        // Records each name the page asks a window for, and reports the window as made so that the
        // page carries on with the connection.
        connect(&page, &CNewConnectionContainerWidget::openConnectionWindowRequested, this,
                [&asked](const QString& name, CConfig*, bool* created) {
                    asked << name;
                    *created = true;
                });
        page.onAddNewConnection(false);
        CNewConnectionConfigScreen* form = page.configScreen();
        QVERIFY(form && form->isVisible());
        QCOMPARE(form->titleLabel()->text(), QString("Network Connection"));
        QVERIFY(form->ipAddress().isEmpty());
        QVERIFY(form->tcpButton()->isChecked());
        // The file was deleted before this test, so this entry shows that opening the form already
        // writes to the preferences, before Connect is clicked.
        QCOMPARE(preference("ShowAsWizardScreen"), QString("False"));

        typeInto(form->ipAddressEdit(), "127.0.0.1");
        typeInto(form->portEdit(), port);
        form->connectButton()->click();
        QVERIFY(!form->isVisible());
        QCOMPARE(asked, QStringList({"127.0.0.1:" + port}));
        // A network connection is registered under address, colon and port, the same text that was
        // passed with the request for its window.
        CConfig* connection = registry.findConnection("127.0.0.1:" + port);
        QVERIFY(connection);
        QCOMPARE(connection->connectionType(), kNetworkKind);
        QDomDocument document;
        QVERIFY(document.setContent(readAll(globalDevicePreferencesFile())));
        QCOMPARE(document.documentElement().tagName(), QString("TarvikGlobalDevicePreferences"));
        QCOMPARE(preference("ShowAsWizardScreen"), QString("False"));
        QCOMPARE(preference("ConnectionType"), QString("Network"));
        QCOMPARE(preference("IPAddress"), QString("127.0.0.1"));
        QCOMPARE(preference("Port"), port);
        QCOMPARE(preference("Protocol"), QString("TCP"));
        // Adding with the form leaves the wizard unmade, so callers of wizard() must expect a null
        // pointer.
        QVERIFY(!page.wizard());
        // The link comes up only while events are processed. QTRY_COMPARE keeps the event loop
        // running until the status arrives or its time is up.
        QTRY_COMPARE(connection->lastStatus(), eConnected);
        connection->close();

        // The next add shows the stored values.
        page.onAddNewConnection(false);
        QCOMPARE(page.configScreen()->ipAddress(), QString("127.0.0.1"));
        QCOMPARE(page.configScreen()->port(), port);
        CTimeScale::setFactor(1.0);
    }

    void unparsablePreferencesAreNeverChanged()
    {
        {
            // The inner block closes the file, and so writes out its contents, before the page
            // reads it.
            QFile file(globalDevicePreferencesFile());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("no xml here");
        }
        CConnectionManager registry;
        CNewConnectionContainerWidget page(&registry);
        // On a missing file this same call stores ShowAsWizardScreen, so it is a real chance to
        // overwrite. Here the bytes must stay as they were, and the form falls back to an empty
        // address and TCP.
        page.onAddNewConnection(false);
        QVERIFY(page.configScreen()->ipAddress().isEmpty());
        QVERIFY(page.configScreen()->tcpButton()->isChecked());
        QCOMPARE(readAll(globalDevicePreferencesFile()), QByteArray("no xml here"));
    }

    // A preferences file the user made read-only: the new values are stored
    // where the program may still replace the file, and otherwise the user
    // is told that they were not; never dropped without a word.
    void readOnlyPreferencesAreStoredOrReported()
    {
        const QByteArray before = "<TarvikGlobalDevicePreferences><IPAddress>10.0.0.7</IPAddress>"
                                  "</TarvikGlobalDevicePreferences>";
        const QString path = globalDevicePreferencesFile();
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before);
        }
        bool written = false;
        // The write happens inside the helper, while the file is read-only. It gives back whether
        // the file could be replaced in that state and which messages the user was shown.
        const PageTest::ReadOnlySave save = PageTest::saveIntoReadOnlyFile(path, [&] {
            written = DevicePreferences::write(path, {{QStringLiteral("IPAddress"), QStringLiteral("127.0.0.1")}});
        });
        // Which branch runs depends on the system and the user's rights. On POSIX systems
        // replacing a file needs write permission for its folder, not for the file, whereas the
        // Windows read-only attribute stands in the way.
        if (save.replaceable) {
            QVERIFY(written);
            QCOMPARE(preference("IPAddress"), QString("127.0.0.1"));
            QVERIFY2(save.told.isEmpty(), qPrintable(save.told.join('|')));
        } else {
            QVERIFY(!written);
            QCOMPARE(save.told.size(), 1);
            // The message must name the file the way the platform writes paths, with backslashes
            // on Windows, so the path is converted before the search.
            QVERIFY2(save.told.at(0).contains(QDir::toNativeSeparators(path)), qPrintable(save.told.at(0)));
            QCOMPARE(readAll(path), before);
        }
    }

    // Files an older version or the user may leave: after a connection the
    // file still parses, keeps what it held and shows the values just used.
    void leftOverPreferencesFileRemembersTheNextConnection_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("shownAddress");
        // The address is found whatever the root element is called, and Extra stands for an entry
        // the program does not know and must carry over.
        QTest::newRow("root of another name")
            << QByteArray("<TarvikDevicePreferences><IPAddress>10.0.0.7</IPAddress><Extra>kept</Extra>"
                          "</TarvikDevicePreferences>")
            << "10.0.0.7";
        // Blanks alone are no XML document either, but they hold nothing worth keeping. So this
        // file may be filled, unlike the one with other text, which has to stay unchanged.
        QTest::newRow("blanks only") << QByteArray(" \n\n") << QString();
    }
    void leftOverPreferencesFileRemembersTheNextConnection()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, shownAddress);
        {
            QFile file(globalDevicePreferencesFile());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        CTimeScale::setFactor(0.05);
        CTestReceiver receiver;
        QVERIFY(listenAnsweringKeepAlive(receiver));
        const QString port = QString::number(receiver.networkPort());
        CConnectionManager registry;
        CNewConnectionContainerWidget page(&registry);
        makeWindows(page, this);
        page.onAddNewConnection(false);
        CNewConnectionConfigScreen* form = page.configScreen();
        QCOMPARE(form->ipAddress(), shownAddress);
        typeInto(form->ipAddressEdit(), "127.0.0.1");
        typeInto(form->portEdit(), port);
        form->connectButton()->click();
        CConfig* connection = registry.findConnection("127.0.0.1:" + port);
        QVERIFY(connection);

        QDomDocument document;
        QVERIFY2(document.setContent(readAll(globalDevicePreferencesFile())), readAll(globalDevicePreferencesFile()));
        QCOMPARE(preference("IPAddress"), QString("127.0.0.1"));
        QCOMPARE(preference("Port"), port);
        // Only the first row holds this element. That it survives shows that new values are put
        // into the existing document instead of replacing it.
        if (contents.contains("Extra"))
            QCOMPARE(preference("Extra"), QString("kept"));
        page.onAddNewConnection(false);
        QCOMPARE(page.configScreen()->ipAddress(), QString("127.0.0.1"));
        connection->close();
        CTimeScale::setFactor(1.0);
    }

    // The form takes numbers with leading zeros; they are decimal, as the user
    // reads them, and never octal (where 010 would be 8).
    void addressWithLeadingZerosReachesTheReceiverTyped()
    {
        CTimeScale::setFactor(0.05);
        CTestReceiver receiver;
        QVERIFY(listenAnsweringKeepAlive(receiver, QHostAddress(QStringLiteral("127.0.0.10"))));
        const QString port = QString::number(receiver.networkPort());
        CConnectionManager registry;
        CNewConnectionContainerWidget page(&registry);
        makeWindows(page, this);
        page.onAddNewConnection(false);
        CNewConnectionConfigScreen* form = page.configScreen();
        typeInto(form->ipAddressEdit(), "127.000.000.010");
        typeInto(form->portEdit(), port);
        QVERIFY(form->connectButton()->isEnabled());
        form->connectButton()->click();
        // The registry keeps the address as it was typed, zeros included, although the link itself
        // goes to 127.0.0.10.
        CConfig* connection = registry.findConnection("127.000.000.010:" + port);
        QVERIFY(connection);
        QTRY_COMPARE(connection->lastStatus(), eConnected);
        connection->close();
        CTimeScale::setFactor(1.0);
    }

    // A connection's name is the text of address and port, compared letter by letter. 3001 and
    // 03001 are the same port number but give two names, and so two connections.
    void namesAreExactSoLeadingZerosMakeAnotherConnection()
    {
        CConnectionManager registry;
        CNewConnectionContainerWidget page(&registry);
        CConfig* first = page.createNetworkConfig("10.0.0.1", "3001", false);
        QCOMPARE(first->name(), QString("10.0.0.1:3001"));
        CConfig* second = page.createNetworkConfig("10.0.0.1", "03001", false);
        QVERIFY(first && second && first != second);
        // The last argument chooses the protocol and is not part of the name, so changing it still
        // finds the first connection.
        QCOMPARE(page.createNetworkConfig("10.0.0.1", "3001", true), first);
    }

    // A live link's device runs in its worker thread: the form only brings its
    // window forward and does not re-point it.
    void liveConnectionIsNotRepointed()
    {
        CConnectionManager registry;
        CNewConnectionContainerWidget page(&registry);
        CConfig* connection = page.createNetworkConfig("10.0.0.9", "3001", false);
        // The status is set by hand, which makes the connection count as live without a receiver.
        connection->onConnectionStatusChange(eConnected);
        auto* settings = qobject_cast<IAbstractDevice*>(connection->device())->deviceSettings();
        // The spy has to exist before the request, because the settings answer with a signal and
        // its first emission is read right after the call.
        QSignalSpy values(settings, &CDeviceSettings::esSettingsData);
        QCOMPARE(page.createNetworkConfig("10.0.0.9", "3001", true), connection);
        settings->onSettingsDataRequested();
        // The first call's false stands for TCP. Had the second call, made with true, re-pointed
        // the device, another protocol would show up here.
        QCOMPARE(values.at(0).at(0).value<SettingsMap>().value(eProtocol).toString(),
                 QString("TCP"));
    }

    void playbackFileOpenedAgainKeepsOneConnection()
    {
        CConnectionManager registry;
        CNewConnectionContainerWidget page(&registry);
        CConfig* first = page.createFileConfig("/data/a.gps", 200, true);
        QVERIFY(first);
        QCOMPARE(first->connectionType(), kFileKind);
        // This connection is not live, so the new values are taken over: the rate goes from 200 to
        // 50, while the registry still holds one entry.
        CConfig* again = page.createFileConfig("/data/a.gps", 50, false);
        QCOMPARE(again, first);
        QCOMPARE(registry.connections().size(), 1);
        auto* settings = qobject_cast<IAbstractDevice*>(again->device())->deviceSettings();
        QSignalSpy values(settings, &CDeviceSettings::esSettingsData);
        settings->onSettingsDataRequested();
        QCOMPARE(values.at(0).at(0).value<SettingsMap>().value(ePlaybackRate).toInt(), 50);
    }

    void playbackMadeFromTheFormOpensAndPlays()
    {
        CTimeScale::setFactor(0.05);
        const QString path = m_home.filePath("track.gps");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            for (int frame = 0; frame < 20; ++frame) {
                FrameBuilder::BinaryHeader header;
                header.messageId = 42;
                header.week = 2000;
                // The frames lie 100 ms apart, from 300000000 to 300001900, so the whole track
                // covers 1.9 seconds.
                header.milliseconds = 300000000u + quint32(frame) * 100;
                header.timeStatus = 180;
                file.write(FrameBuilder::binary(header, QByteArray(72, char(frame))));
            }
        }
        CConnectionManager registry;
        CNewConnectionContainerWidget page(&registry);
        makeWindows(page, this);
        page.onShowAsConfigScreen(kFileKind);
        CNewConnectionConfigScreen* form = page.configScreen();
        QCOMPARE(form->titleLabel()->text(), QString("Playback Window"));
        QCOMPARE(form->rate(), 100);   // nothing stored yet
        // The replaced chooser answers at once. A real file dialog would wait for a user and stop
        // the test.
        form->setFileChooser([path](const QString&) { return path; });
        form->browseButton()->click();
        form->rateBox()->setValue(1000);
        QVERIFY(form->connectButton()->isEnabled());
        form->connectButton()->click();

        // A playback is registered under its file path, where a network link uses address and
        // port.
        CConfig* connection = registry.findConnection(path);
        QVERIFY(connection);
        QCOMPARE(connection->connectionType(), kFileKind);
        // The signal is given by its signature as text, which is looked up at run time. A change
        // to the signal's name or parameters would not fail to compile here but would leave the
        // spy empty.
        QSignalSpy played(connection->device(), SIGNAL(sendDataToMainThread(QByteArray)));
        QTRY_COMPARE(connection->lastStatus(), eConnected);
        QTRY_VERIFY(played.count() > 0);
        QCOMPARE(preference("ConnectionType"), QString("Playback"));
        QCOMPARE(preference("PlaybackFilePath"), path);
        QCOMPARE(preference("PlaybackRate"), QString("1000"));
        QCOMPARE(preference("PlaybackRepeat"), QString("No"));

        // Opened again with another rate and repeat while it plays: the same
        // playback takes them and the bar is told.
        QSignalSpy rates(connection->device(), SIGNAL(updatePlayBackRate(int)));
        QSignalSpy repeats(connection->device(), SIGNAL(isPlayBackRepeat(bool)));
        // Watches for the connection being closed and opened again, which must not happen when
        // only rate and repeat change. It is checked after the two waits below, when the event
        // loop has had time to deliver such a signal.
        QSignalSpy reopened(connection, &CConfig::esConfigOCState);
        QCOMPARE(page.createFileConfig(path, 50, true), connection);
        // The device tells the two one after the other, from its own thread.
        QTRY_COMPARE(rates.count(), 1);
        QTRY_COMPARE(repeats.count(), 1);
        QCOMPARE(rates.at(0).at(0).toInt(), 50);
        QCOMPARE(repeats.at(0).at(0).toBool(), true);
        QVERIFY(reopened.isEmpty());
        QCOMPARE(connection->lastStatus(), eConnected);
        connection->close();
        CTimeScale::setFactor(1.0);
    }

    // The form is tied to the window it opens from, so that the window manager
    // keeps it in front of that window: the manager, or with the manager
    // hidden the main window behind it.
    void formOpensInFrontOfItsOpener()
    {
        QWidget mainWindow;
        mainWindow.resize(800, 600);
        mainWindow.show();
        // Qt::Tool makes this a window of its own although it has a parent. The parent still owns
        // it, and deletes it together with the layout and the page.
        auto* manager = new QWidget(&mainWindow, Qt::Tool | Qt::FramelessWindowHint);
        auto* layout = new QVBoxLayout(manager);
        CConnectionManager registry;
        auto* page = new CNewConnectionContainerWidget(&registry);
        layout->addWidget(page);
        manager->show();
        QVERIFY(QTest::qWaitForWindowExposed(manager));

        page->onAddNewConnection(false);
        CNewConnectionConfigScreen* form = page->configScreen();
        // A widget has a window handle only once its native window exists, so the handle is
        // checked before transientParent() is called on it.
        QVERIFY(form && form->isVisible() && form->windowHandle());
        QCOMPARE(form->windowHandle()->transientParent(), manager->windowHandle());
        form->hide();

        // The same form object is shown a second time, so its tie to the manager from the first
        // opening has to be replaced, not merely set once.
        manager->hide();
        page->onShowAsConfigScreen(kFileKind);
        QVERIFY(form->isVisible());
        QCOMPARE(form->windowHandle()->transientParent(), mainWindow.windowHandle());
        form->hide();
    }

    void renderedForms()
    {
        // Pictures are saved only when this variable names a folder. Without it the test still
        // takes the form through its three states and checks the last one.
        const QString out = qEnvironmentVariable("TARVIK_RENDER_DIR");
        CNewConnectionConfigScreen form;
        form.setFormTitle("Network Connection");
        form.selectConnectionType(kNetworkKind);
        form.show();
        // Gives pending layout and paint events time to run, so that the picture shows the
        // finished form.
        QTest::qWait(20);
        if (!out.isEmpty())
            form.grab().save(out + "/network-form.png");
        form.ipAddressEdit()->setText("300.1.1.1");
        form.portEdit()->setText("99999");
        QTest::qWait(20);
        if (!out.isEmpty())
            form.grab().save(out + "/network-form-refused.png");
        form.setFormTitle("Playback Window");
        form.selectConnectionType(kFileKind);
        QTest::qWait(20);
        if (!out.isEmpty())
            form.grab().save(out + "/playback-form.png");
        QVERIFY(form.playbackFrame()->isVisible());
    }

private:
    // QTemporaryDir deletes its folder when it is destroyed, so it is a member and lasts as long
    // as the test object.
    QTemporaryDir m_home;
};

// Widgets need an application object, which this macro creates around the run. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestNewConnectionForm)
#include "tst_newconnectionform.moc"
