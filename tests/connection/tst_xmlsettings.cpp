/*
 * Exercises settings helpers at two levels: lookups and edits in a DOM document, and loading and
 * saving whole files. The DOM tests mostly parse a one-line fixture, call a helper and compare the
 * unindented text, so a misplaced or doubled element shows up. The file tests work in temporary
 * folders; several save a first version, make the next save fail and compare the bytes on disk.
 * The problem handler, the save interceptor and the write limit stay in force after the call that
 * sets them, so the tests that use them put them back.
 */
#include <QtTest>

#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

#include "PermissionsEnforced.h"
#include "XmlSettings.h"

namespace {

// Stops the whole run on a malformed fixture, since that is a mistake in the test itself. QVERIFY
// cannot be used here: on failure it returns without a value, and this function has to return a
// document.
QDomDocument parsed(const QString& xml)
{
    QDomDocument document;
    if (!document.setContent(xml))
        qFatal("test fixture does not parse");
    return document;
}

// An indent of -1 makes Qt add no whitespace at all, so the expected strings can be written on one
// line.
QString compact(const QDomDocument& document)
{
    return document.toString(-1);
}

// A file that cannot be opened gives the marker text instead of an empty array, so a comparison
// can tell a lost file from an empty one.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Two windows of two connections, as the window settings files hold them.
const char* const kTwoConnections =
    "<Settings>"
    "<Connection Name=\"COM1\" Type=\"Serial\"><Geometry>1</Geometry></Connection>"
    "<Connection Name=\"COM2\" Type=\"Serial\"/>"
    "</Settings>";

} // namespace

class TestXmlSettings : public QObject
{
    Q_OBJECT

private slots:
    void getOrCreateChildElementBuildsParentAndChildOnce()
    {
        QDomDocument document;
        // The document has no root yet, so Preferences itself becomes the root element.
        QDomElement child = getOrCreateChildElement(document, "Preferences", "BatchFilePath");
        QCOMPARE(compact(document), QString("<Preferences><BatchFilePath/></Preferences>"));
        QDomElement again = getOrCreateChildElement(document, "Preferences", "BatchFilePath");
        // QDomElement compares by the node it refers to, not by content, so this proves that the
        // second call found the first element again.
        QCOMPARE(again, child);
        QCOMPARE(compact(document), QString("<Preferences><BatchFilePath/></Preferences>"));
    }

    // A child of the same tag elsewhere in the document belongs to someone else.
    void getOrCreateChildElementLooksOnlyBelowItsParent()
    {
        // Size already exists below Other. A search by tag through the whole document would return
        // that one and leave Window empty.
        QDomDocument document = parsed("<Root><Other><Size>7</Size></Other><Window/></Root>");
        QDomElement size = getOrCreateChildElement(document, "Window", "Size");
        QCOMPARE(size.parentNode().toElement().tagName(), QString("Window"));
        QCOMPARE(compact(document), QString("<Root><Other><Size>7</Size></Other><Window><Size/></Window></Root>"));
    }

    void getOrCreateGrandChildElementLooksOnlyBelowEachLevel()
    {
        // B is missing and a C sits below X, so both B and its own C have to be made; the old C
        // must keep its text.
        QDomDocument document = parsed("<A><X><C>old</C></X></A>");
        QDomElement third = getOrCreateGrandChildElement(document, "A", "B", "C");
        // A QDomElement is a handle to a node in the document, so text added through it appears in
        // the document at once.
        third.appendChild(document.createTextNode("new"));
        QCOMPARE(compact(document), QString("<A><X><C>old</C></X><B><C>new</C></B></A>"));
        QCOMPARE(getOrCreateGrandChildElement(document, "A", "B", "C"), third);
    }

    // Writing COM2's geometry must not touch COM1's.
    // A file whose root has another name keeps its one root: what is added
    // goes inside it, and the file still parses and keeps what it held.
    void elementsAddedToAFileOfAnotherRootStayInsideIt_data()
    {
        // The creator column selects which of the three helpers the test body calls; each adds an
        // X at a different depth below Preferences.
        QTest::addColumn<QString>("creator");
        QTest::addColumn<QString>("expected");
        QTest::newRow("child") << "child" << "<Old><A>1</A><Preferences><X/></Preferences></Old>";
        QTest::newRow("grandchild") << "grandchild" << "<Old><A>1</A><Preferences><Setup><X/></Setup></Preferences></Old>";
        QTest::newRow("attributed") << "attributed"
                                    << "<Old><A>1</A><Preferences><Connection Name=\"COM1\"><X/></Connection>"
                                       "</Preferences></Old>";
    }
    void elementsAddedToAFileOfAnotherRootStayInsideIt()
    {
        QFETCH(QString, creator);
        QFETCH(QString, expected);
        // Preferences is not the root here, and XML allows a single root element. A second one
        // beside Old would make the saved file unparsable, which is why the test also writes the
        // file and reads it back.
        QDomDocument document = parsed("<Old><A>1</A></Old>");
        QDomElement made;
        if (creator == "child")
            made = getOrCreateChildElement(document, "Preferences", "X");
        else if (creator == "grandchild")
            made = getOrCreateGrandChildElement(document, "Preferences", "Setup", "X");
        else
            made = getOrCreateAttributedChildElement(document, "Preferences", "Connection", {{"Name", "COM1"}}, "X");
        QCOMPARE(compact(document), expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("a.orv");
        QVERIFY(saveXmlDocument(document, path));
        QDomDocument reread;
        QVERIFY2(reread.setContent(readAll(path)), "the saved file parses");
        QCOMPARE(elementText(reread, "A"), QString("1"));
        QVERIFY(hasElement(reread, "X"));
    }

    void attributedChildIsCreatedUnderTheMatchingConnection()
    {
        QDomDocument document = parsed(kTwoConnections);
        const XmlAttributes com2{{"Name", "COM2"}, {"Type", "Serial"}};
        // COM2 starts without a Geometry while COM1 has one holding 1. The new element must go
        // below COM2 even though COM1 comes first in the document.
        QDomElement geometry = getOrCreateAttributedChildElement(document, "Settings", "Connection", com2, "Geometry");
        geometry.appendChild(document.createTextNode("2"));
        QCOMPARE(childElementText(document, "Connection", {{"Name", "COM1"}, {"Type", "Serial"}}, "Geometry"),
                 QString("1"));
        QCOMPARE(childElementText(document, "Connection", com2, "Geometry"), QString("2"));
        // Once it exists, the same call returns the existing node instead of adding a second
        // Geometry.
        QCOMPARE(getOrCreateAttributedChildElement(document, "Settings", "Connection", com2, "Geometry"), geometry);
    }

    void attributedElementIsCreatedWithItsAttributes()
    {
        QDomDocument document;
        // Starting from an empty document, one call has to build all three levels: Settings,
        // Connection with both attributes, and Tiles. The checks then walk up from the innermost
        // element.
        QDomElement tiles = getOrCreateAttributedChildElement(document, "Settings", "Connection",
                                                              {{"Name", "10.0.0.5:3001"}, {"Type", "Network"}}, "Tiles");
        const QDomElement connection = tiles.parentNode().toElement();
        QCOMPARE(connection.parentNode().toElement().tagName(), QString("Settings"));
        QCOMPARE(connection.tagName(), QString("Connection"));
        // The count rules out extra attributes, which the two lookups by name below would not
        // notice.
        QCOMPARE(connection.attributes().count(), 2);
        QCOMPARE(connection.attribute("Name"), QString("10.0.0.5:3001"));
        QCOMPARE(connection.attribute("Type"), QString("Network"));
        QCOMPARE(tiles.tagName(), QString("Tiles"));
    }

    // Every row is searched for tag C with Name COM1 and Type 0. A match needs both entries, but
    // the order of the attributes and additional ones such as Id do not matter.
    void findElementByAttributesNeedsEveryEntry_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<bool>("found");
        QTest::newRow("only Name") << "<R><C Name=\"COM1\"/></R>" << false;
        QTest::newRow("both") << "<R><C Name=\"COM1\" Type=\"0\"/></R>" << true;
        QTest::newRow("extra attributes") << "<R><C Id=\"9\" Type=\"0\" Name=\"COM1\"/></R>" << true;
        QTest::newRow("other type") << "<R><C Name=\"COM1\" Type=\"1\"/></R>" << false;
        QTest::newRow("other tag") << "<R><D Name=\"COM1\" Type=\"0\"/></R>" << false;
    }
    void findElementByAttributesNeedsEveryEntry()
    {
        QFETCH(QString, xml);
        QFETCH(bool, found);
        const QDomDocument document = parsed(xml);
        QCOMPARE(hasAttributedElement(document, "C", {{"Name", "COM1"}, {"Type", "0"}}), found);
    }

    void entriesSharingOneValueMustBothMatch()
    {
        // Both wanted entries have the value 0. The first C has it in Name only, so a search that
        // merely looked for the value would stop there; the marker n shows that the second C was
        // chosen.
        const QDomDocument document = parsed("<R><C Name=\"0\" Type=\"1\" n=\"a\"/><C Name=\"0\" Type=\"0\" n=\"b\"/></R>");
        QCOMPARE(findElementByAttributes(document, "C", {{"Name", "0"}, {"Type", "0"}}).attribute("n"), QString("b"));
    }

    void setElementTextReportsOnlyRealChanges_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("changed");
        QTest::newRow("same text") << "<R><P>y</P></R>" << "<R><P>y</P></R>" << false;
        QTest::newRow("other text") << "<R><P>x</P></R>" << "<R><P>y</P></R>" << true;
        QTest::newRow("no text child") << "<R><P/></R>" << "<R><P>y</P></R>" << true;
        // The first child is an element, not text, so the new text is added after Q and Q is kept.
        QTest::newRow("element first") << "<R><P><Q/></P></R>" << "<R><P><Q/>y</P></R>" << true;
        // A missing element is not created: the document stays as it was and no change is
        // reported.
        QTest::newRow("no such element") << "<R><Z/></R>" << "<R><Z/></R>" << false;
    }
    void setElementTextReportsOnlyRealChanges()
    {
        QFETCH(QString, xml);
        QFETCH(QString, after);
        QFETCH(bool, changed);
        QDomDocument document = parsed(xml);
        // Starts as true so that the rows expecting false prove that setElementText assigns the
        // flag in every outcome, rather than only raising it.
        bool flag = true;
        setElementText(document, "P", "y", flag);
        QCOMPARE(compact(document), after);
        QCOMPARE(flag, changed);
    }

    void setChildElementTextChangesOnlyTheMatchingConnection()
    {
        QDomDocument document = parsed(kTwoConnections);
        bool changed = false;
        setChildElementText(document, "Connection", {{"Name", "COM1"}, {"Type", "Serial"}}, "Geometry", "5", changed);
        QVERIFY(changed);
        // The flag is still true from the COM1 call, so this call has to clear it itself when it
        // finds nothing to write.
        setChildElementText(document, "Connection", {{"Name", "COM2"}, {"Type", "Serial"}}, "Geometry", "6", changed);
        QVERIFY2(!changed, "COM2 has no Geometry element; nothing may be written");
        // The first Geometry in the document is COM1's; a 6 here would mean that the COM2 call had
        // fallen back to the wrong connection.
        QCOMPARE(elementText(document, "Geometry"), QString("5"));
        QVERIFY(!hasChildOfAttributedElement(document, "Connection", {{"Name", "COM2"}, {"Type", "Serial"}}, "Geometry"));
    }

    void nullDocumentGivesNothing()
    {
        // A default-constructed QDomDocument is null and has no root. The lookups must return null
        // elements or empty text for it.
        const QDomDocument document;
        QVERIFY(firstElementByTagName(document, "A").isNull());
        QVERIFY(!hasElement(document, "A"));
        QCOMPARE(elementText(document, "A"), QString());
        QVERIFY(findElementByAttributes(document, "A", {{"N", "1"}}).isNull());
        QCOMPARE(childElementText(document, "A", {{"N", "1"}}, "B"), QString());
    }

    // What a save may rewrite: nothing there, blanks or XML. A file that is
    // there and cannot be read, or is not XML, is the user's to keep, and the
    // user is told once that the changes are not stored.
    void loadToRewriteRefusesWhatItCannotRead_data()
    {
        // The kind column decides what is put at the path before loading, and rewritable is the
        // result expected from both load calls. An empty root means that the document must hold no
        // element afterwards.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("rewritable");
        QTest::addColumn<QString>("root");
        QTest::newRow("no file") << "none" << QByteArray() << true << QString();
        QTest::newRow("empty") << "file" << QByteArray() << true << QString();
        QTest::newRow("blanks") << "file" << QByteArray(" \n\t\n") << true << QString();
        QTest::newRow("XML") << "file" << QByteArray("<R><C/></R>") << true << "R";
        QTest::newRow("not XML") << "file" << QByteArray("<R><C></R>") << false << QString();
        QTest::newRow("a folder") << "folder" << QByteArray() << false << QString();
        // The contents are valid XML, so it is only the missing read permission that makes this
        // row fail.
        QTest::newRow("unreadable") << "unreadable" << QByteArray("<R><C/></R>") << false << QString();
    }
    void loadToRewriteRefusesWhatItCannotRead()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, contents);
        QFETCH(bool, rewritable);
        QFETCH(QString, root);
        QTemporaryDir dir;
        const QString path = dir.filePath("a.orv");
        if (kind == "file" || kind == "unreadable") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        } else if (kind == "folder") {
            // The folder takes the very name of the settings file, so something exists at the path
            // but cannot be read as a file.
            QVERIFY(QDir(dir.path()).mkdir("a.orv"));
        }
        if (kind == "unreadable")
            QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        QStringList told;
        setSettingsFileProblemHandler([&told](const QString& message) { told << message; });
        // The document begins with content of its own. The rows with an empty root thus show that
        // Old is cleared even when the load is refused.
        QDomDocument document = parsed("<Old/>");
        bool loaded = false;
        bool again = false;
        {
            // Root normally reads a file whatever its permission bits say, so the unreadable row
            // depends on this scope when the tests run as root.
            PermissionsEnforced enforced;
            loaded = loadXmlDocumentToRewrite(path, document);
            QDomDocument second;
            // The second load of the same path must give the same answer without telling the user
            // again; the list is expected to hold one message after both.
            again = loadXmlDocumentToRewrite(path, second);
        }
        // The handler refers to the local list, so it is removed before the checks: a failing
        // QCOMPARE returns from the function at once, and the list would be gone.
        setSettingsFileProblemHandler({});
        if (kind == "unreadable")
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(loaded, rewritable);
        QCOMPARE(again, rewritable);
        QCOMPARE(document.documentElement().tagName(), root);
        QCOMPARE(told.size(), rewritable ? 0 : 1);
        if (!rewritable)
            QVERIFY2(told.first().contains(QDir::toNativeSeparators(path)) && told.first().contains("not stored"),
                     qPrintable(told.first()));
    }

    void saveIndentsByFourSpacesInUtf8()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("TileViewSettings.orv");
        QDomDocument document = parsed(QString::fromUtf8("<R><C Name=\"Café\"><G>1</G></C></R>"));
        QVERIFY(saveXmlDocument(document, path));
        // Each level adds four spaces, so C is indented by 4 and G by 8. An element that holds
        // only text stays on one line, and the file ends with a newline.
        QCOMPARE(readAll(path), QString::fromUtf8("<R>\n    <C Name=\"Café\">\n        <G>1</G>\n    </C>\n</R>\n").toUtf8());
    }

    void saveUsesTheEncodingOfTheDeclaration()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.orv");
        QDomDocument document = parsed(QString::fromUtf8("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><R>é</R>"));
        QVERIFY(saveXmlDocument(document, path));
        // In ISO-8859-1 the letter é is the single byte E9, while UTF-8 would write the two bytes
        // C3 A9. Finding the single byte shows that the declared encoding was used.
        QVERIFY2(readAll(path).contains("<R>\xe9</R>"), readAll(path).constData());
    }

    void saveIntoAMissingFolderReportsFailure()
    {
        QTemporaryDir dir;
        QVERIFY(!saveXmlDocument(parsed("<R/>"), dir.filePath("missing/a.orv")));
        // The failed save must not create the folder as a side effect either.
        QVERIFY(!QFileInfo::exists(dir.filePath("missing")));
    }

    // A writer that dies after the temporary file and before the rename.
    void interruptedSaveKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("ConsoleSlider.orv");
        QVERIFY(saveXmlDocument(parsed("<R><Old/></R>"), path));
        const QByteArray before = readAll(path);
        // cancelWriting makes the later commit of the QSaveFile fail and discard its temporary
        // file, so the rename onto the real path does not happen.
        setSaveXmlInterceptorForTesting([](QSaveFile& file) { file.cancelWriting(); });
        const bool saved = saveXmlDocument(parsed("<R><New/></R>"), path);
        setSaveXmlInterceptorForTesting({});
        QVERIFY(!saved);
        QCOMPARE(readAll(path), before);
        // Hidden files are listed too, so a leftover temporary file would be noticed whatever its
        // name.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ConsoleSlider.orv"});
    }

    // A disk that fills up at any point of the write: the old bytes stay, the
    // save says so, and the user is told once per file.
    void saveOnAFullDiskKeepsTheOldFileAndTellsOnce_data()
    {
        QTest::addColumn<qint64>("room");
        QTest::newRow("nothing fits") << qint64(0);
        QTest::newRow("half fits") << qint64(20);
        // A negative room is counted back from the full size, which is known only once the test
        // body has serialised the document.
        QTest::newRow("all but one byte") << qint64(-1);
    }
    void saveOnAFullDiskKeepsTheOldFileAndTellsOnce()
    {
        QFETCH(qint64, room);
        QTemporaryDir dir;
        const QString path = dir.filePath("EventHistorySlider.orv");
        QVERIFY(saveXmlDocument(parsed("<R><Old/></R>"), path));
        const QByteArray before = readAll(path);
        const QDomDocument newer = parsed("<R><New>a longer text than the old one</New></R>");
        // Uses the same four-space indent as a save, so this is the exact number of bytes to be
        // written: 4 for the opening line, 46 for the New line and 5 for the closing one, 55 in
        // all.
        const qint64 size = newer.toByteArray(4).size();
        QStringList told;
        setSettingsFileProblemHandler([&told](const QString& message) { told << message; });
        // For the last row this gives 55 - 1 = 54, so the write fails at its very last byte; the
        // other rows pass 0 and 20 unchanged.
        setSaveWriteLimitForTesting(room < 0 ? size + room : room);
        const bool first = saveXmlDocument(newer, path);
        const bool second = saveXmlDocument(newer, path);
        // A limit of -1 lifts the restriction; the save further down relies on it to succeed.
        setSaveWriteLimitForTesting(-1);
        QVERIFY(!first);
        QVERIFY(!second);
        QCOMPARE(readAll(path), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"EventHistorySlider.orv"});
        // Two saves of the same path failed, yet only the first may be reported.
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains(QDir::toNativeSeparators(path)), qPrintable(told.first()));

        // Once a save succeeds again, the next failure is news again.
        QVERIFY(saveXmlDocument(newer, path));
        QCOMPARE(readAll(path), newer.toByteArray(4));
        setSaveWriteLimitForTesting(0);
        // The successful save has ended the silence for this path, so this failure raises the
        // number of messages from 1 to 2.
        QVERIFY(!saveXmlDocument(parsed("<R/>"), path));
        setSaveWriteLimitForTesting(-1);
        setSettingsFileProblemHandler({});
        QCOMPARE(told.size(), 2);
        QCOMPARE(readAll(path), newer.toByteArray(4));
    }

    // The same on a real full file system, where the write fails only when the
    // bytes reach the disk, and the reason given is the system's.
    void saveOnAFullTmpfsKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString mountPoint = dir.filePath("full");
        QVERIFY(QDir().mkpath(mountPoint));
        // Mounting usually needs root rights, so the test is skipped rather than failed where
        // mount is refused.
        if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", mountPoint}) != 0)
            QSKIP("no tmpfs can be mounted here");
        // Declared after dir and therefore destroyed before it: the file system is unmounted
        // first, and the temporary folder can then be removed. It also runs when a check returns
        // early.
        const auto unmount = qScopeGuard([&] { QProcess::execute("umount", {mountPoint}); });
        const QString path = mountPoint + "/ConsoleSlider.orv";
        QVERIFY(saveXmlDocument(parsed("<R><Old/></R>"), path));
        const QByteArray before = readAll(path);
        {
            QFile filler(mountPoint + "/filler");
            QVERIFY(filler.open(QIODevice::WriteOnly));
            const QByteArray block(1024, 'x');
            // Flushing after every block hands it to the file system at once. Otherwise blocks
            // would collect in QFile's buffer and the loop would learn too late that the space is
            // used up.
            while (filler.write(block) == block.size() && filler.flush()) {
            }
            // Two pages of room: the save's write is cut short rather than
            // refused outright, and Qt then gives no reason of its own.
            filler.close();
            QVERIFY(filler.resize(qMax<qint64>(0, filler.size() - 8192)));
        }
        QString big;
        // The 1200 entries come to 21690 characters even before indentation, well above the 8192
        // bytes just freed, so the save starts writing but cannot finish.
        for (int i = 0; i < 1200; ++i)
            big += QStringLiteral("<Entry>%1</Entry>").arg(i);
        QStringList told;
        setSettingsFileProblemHandler([&told](const QString& message) { told << message; });
        const bool saved = saveXmlDocument(parsed("<R>" + big + "</R>"), path);
        setSettingsFileProblemHandler({});
        QVERIFY(!saved);
        QCOMPARE(told.size(), 1);
        // The expected text is taken from strerror rather than spelled out, since its wording
        // depends on the system and locale.
        const QString reason = QString::fromLocal8Bit(std::strerror(ENOSPC));
        QVERIFY2(told.first().contains("(" + reason + ")"), qPrintable(told.first()));
        QCOMPARE(readAll(path), before);
        // The filler is expected to remain; a third name would be a temporary file left behind on
        // the full disk.
        QCOMPARE(QDir(mountPoint).entryList(QDir::Files | QDir::Hidden), (QStringList{"ConsoleSlider.orv", "filler"}));
    }

    // A write the system cuts short (here by the file size limit, as a full
    // disk does): Qt gives no reason of its own, the system's is passed on.
    void cutShortWriteGivesTheSystemsReason_data()
    {
        QTest::addColumn<int>("size");
        // Both sizes exceed the limit of 4096 bytes set below, so neither write can complete. They
        // differ in the way the data reaches the file, and the reason has to survive on both.
        QTest::newRow("written through the buffer") << 8000;
        QTest::newRow("written past the buffer") << 40000;
    }
    void cutShortWriteGivesTheSystemsReason()
    {
        QFETCH(int, size);
        QTemporaryDir dir;
        const QString path = dir.filePath("Connections.orv");
        QVERIFY(writeFileAtomically(path, "old"));
        rlimit before{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &before) == 0);
        rlimit small = before;
        // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft
        // one again afterwards without special rights.
        small.rlim_cur = 4096;
        // By default SIGXFSZ ends the process when a write goes past the limit. With the signal
        // ignored, the write fails with EFBIG instead and the error can be examined.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        QString error;
        const bool written = writeFileAtomically(path, QByteArray(size, 'x'), &error);
        // The limit and the signal handler apply to the whole process, so both are restored before
        // the checks, which may return early and leave later tests with a 4096-byte limit.
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previousHandler);
        QVERIFY(!written);
        QCOMPARE(error, QString::fromLocal8Bit(std::strerror(EFBIG)));
        QCOMPARE(readAll(path), QByteArray("old"));
    }
};

// The tests need no window, so they run on a QCoreApplication and work without a display.
QTEST_GUILESS_MAIN(TestXmlSettings)
#include "tst_xmlsettings.moc"
