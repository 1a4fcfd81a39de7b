/*
 * Tests plug-in discovery over a folder of test libraries. A library counts as accepted only when
 * its marker and factory behave. Discovery fills the splash's progress bar, plug-in lines and
 * status text, and the main window's new-project list and logo image list. It also passes over a
 * library a previous start died in. The Discovery helper pairs a main window with a splash and
 * records each progress value, Drawn records paint events, and ProgressRecord captures the
 * callbacks of the windowless host::DetectPlugins. The language and accepted prog IDs live in
 * host::Globals, which init resets before each test because tests both set and check them.
 */
#include "host/FileList.h"
#include "host/frmMain.h"
#include "host/frmSplash.h"
#include "host/globals.h"
#include "host/modPlugin.h"
#include "platform/coollist.h"
#include "platform/settings.h"
#include "tests/host/pluginfolder.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/testmain.h"

#include <QListWidget>
#include <QPaintEvent>
#include <QProgressBar>
#include <QSignalSpy>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Collects the row texts in order, so one comparison checks the whole list and its order.
QStringList rowTexts(const qir::CoolList& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) texts << list.itemText(i);
    return texts;
}

// Every pixel of the picture has this colour.
bool isFilledWith(const QImage& picture, QRgb colour)
{
    // A null picture counts as not filled, so a missing logo fails instead of passing over zero
    // pixels.
    if (picture.isNull()) return false;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != colour) return false;
    return true;
}

// kWhite is the blank logo's colour; kPainted is the colour that fills the Painted library's logo,
// the same colour the 0xFF3366CC bits in the logo-bits rows give.
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kPainted = qRgb(0x33, 0x66, 0xCC);

// One discovery over a folder, with the windows it fills.
struct Discovery {
    // Members are built in declaration order, so main exists before splash is constructed with it.
    host::frmMain main;
    host::frmSplash splash{main, host::StartupSources()};
    // Each value the progress bar took during the run, in order.
    QList<int> progress;

    void run(const QStringList& libraries)
    {
        // An entry such as "Zombie=Hollow" gives the file Zombie.so, built with the Hollow kind's
        // behaviour; a plain name gives Name.so.
        const QString folder = qirtest::MakePluginFolder(QStringLiteral("plugin"), libraries);
        host::SetPluginFolder(folder);
        // Connected before DetectPlugins so the first value is caught too; the splash as context
        // object ends the connection when the splash is destroyed.
        QObject::connect(&splash.progressBar(), &QProgressBar::valueChanged, &splash, [this](int v) { progress << v; });
        splash.DetectPlugins();
    }
};

// The parts of a widget drawn since it was watched.
struct Drawn final : QObject {
    QList<QRect> parts;
    explicit Drawn(QWidget& widget) { widget.installEventFilter(this); }
    // Returns false so each paint still reaches the widget; only its rectangle is noted.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) parts << static_cast<QPaintEvent*>(event)->rect();
        return false;
    }
};

// What a discovery told while it ran.
struct ProgressRecord final : host::DiscoveryProgress {
    QStringList events;
    void librariesFound(int count) override { events << QStringLiteral("libraries %1").arg(count); }
    void describing(int index) override { events << QStringLiteral("describing %1").arg(index); }
    void described(const host::DiscoveredPlugin& plugin) override
    {
        events << QLatin1String("described ") + plugin.progId;
    }
};

// Each library's info text, with CRLF between its lines; the new-project rows show it unchanged.
const QString kOrvoInfo = QStringLiteral("Siemens Orvo\r\n101x80\r\n256 barev");
const QString kPelkInfo = QStringLiteral("Siemens Pelk\r\n101x80\r\n4096 barev");
const QString kPaintedInfo = QStringLiteral("Siemens Painted\r\n101x80\r\n2 barvy");

} // namespace

class DiscoveryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init before every test function, so no test sees another's language or accepted
    // prog IDs.
    void init() { host::Globals() = host::HostGlobals(); }

    void shouldAcceptExactlyTheGenuinePlugins_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("status");
        // The status line ends as the translated loading word followed by the last plug-in's name;
        // a language without a translation keeps the startup text.
        QTest::newRow("Czech") << "Czech" << "Načítám Plug-in Siemens Pelk v1.0.0";
        QTest::newRow("English") << "English" << "Loading Plug-in Siemens Pelk v1.0.0";
        QTest::newRow("Deutsch") << "Deutsch" << "Einlesen Plug-in Siemens Pelk v1.0.0";
        QTest::newRow("other language keeps the text") << "Polski" << "Spouštím aplikaci:";
    }
    void shouldAcceptExactlyTheGenuinePlugins()
    {
        QFETCH(QString, language);
        host::Globals().CurrentLanguage = language;
        Discovery d;
        // In name order: CasedMarker, Orvo, Pelk, Random, WrongMarker.
        d.run({"Random", "WrongMarker", "CasedMarker", "Orvo", "Pelk"});

        QCOMPARE(d.splash.discovery().fileNames(), (QStringList{"Orvo.so", "Pelk.so"}));
        QCOMPARE(host::Globals().PluginProgIDs, (QStringList{"Orvo.clsPluginInterface", "Pelk.clsPluginInterface"}));
        // Maximum 4.01 over five libraries; the value counts accepted ones only.
        QCOMPARE(d.splash.progressBar().maximum(), 401);
        // Each accepted library moves the bar up by 100, starting from 1: two accepted give 1 and
        // 101, three give 1, 101, 201.
        QCOMPARE(d.progress, (QList<int>{1, 101}));
        QCOMPARE(d.splash.pluginLines(), (QStringList{"Plug-in Siemens Orvo v1.0.0", "Plug-in Siemens Pelk v1.0.0"}));
        QTEST(d.splash.infoText(), "status");

        const qir::CoolList& rows = d.main.newProjectList();
        QCOMPARE(rowTexts(rows), (QStringList{kOrvoInfo, kPelkInfo}));
        // The rows draw their icons from the main window's logo list, which is keyed by plug-in
        // type. Index 0 is left for a row without a logo, so the first logo is at 1.
        QCOMPARE(rows.imageList(), &d.main.pluginLogos());
        QCOMPARE(d.main.pluginLogos().indexOf(QStringLiteral("orvo")), 1);
        QCOMPARE(d.main.pluginLogos().indexOf(QStringLiteral("pelk")), 2);
        QCOMPARE(rows.itemIcon(0), 1);
        QCOMPARE(rows.itemSelectedIcon(0), 1);
        QCOMPARE(rows.itemIcon(1), 2);
        QCOMPARE(rows.selectedRow(), 0);

        // Once per run.
        d.splash.DetectPlugins();
        // The second call adds no rows.
        QCOMPARE(rows.count(), 2);
    }

    // Discovery alone, without a window: what it hands over of each accepted
    // plug-in, the one whose calls all fail too, and when it tells of its
    // progress.
    void shouldDescribeEachAcceptedPluginForTheWindows()
    {
        const QString folder = qirtest::MakePluginFolder(QStringLiteral("plugin"),
                                                         {"Painted", "Random", "Zombie=Hollow"});
        host::SetPluginFolder(folder);
        host::FileList libraries(QStringLiteral("*.so"));
        libraries.setPath(folder);
        ProgressRecord progress;
        const host::PluginDiscovery found = host::DetectPlugins(libraries, QImage::Format_RGB32, progress);

        // "libraries 3" counts every file found. The describing index counts accepted plug-ins
        // only, so the rejected Random gets no event and Zombie is index 1.
        QCOMPARE(progress.events, (QStringList{"libraries 3", "describing 0", "described Painted.clsPluginInterface",
                                               "describing 1", "described Zombie.clsPluginInterface"}));
        QCOMPARE(found.progIds(), (QStringList{"Painted.clsPluginInterface", "Zombie.clsPluginInterface"}));
        QCOMPARE(found.fileNames(), (QStringList{"Painted.so", "Zombie.so"}));
        QVERIFY(found.crashedLibraries.isEmpty());

        const host::DiscoveredPlugin& painted = found.plugins.at(0);
        // Identity and status name are optional. Painted fills both, while Zombie's failing calls
        // leave them empty, together with its type.
        QCOMPARE(painted.identity.value_or("<none>"), QStringLiteral("Plug-in Siemens Painted v1.0.0"));
        QCOMPARE(painted.statusName.value_or("<none>"), QStringLiteral("Plug-in Siemens Painted v1.0.0"));
        QCOMPARE(painted.type, QStringLiteral("painted"));
        QCOMPARE(painted.info, kPaintedInfo);
        // The logo is built in the format passed to DetectPlugins.
        QCOMPARE(painted.logo.format(), QImage::Format_RGB32);
        QVERIFY(isFilledWith(painted.logo, kPainted));

        const host::DiscoveredPlugin& zombie = found.plugins.at(1);
        QVERIFY(!zombie.identity);
        QVERIFY(!zombie.statusName);
        QCOMPARE(zombie.type, QString());
        QCOMPARE(zombie.info, QStringLiteral("Siemens Zombie"));
        // Even with every call failing, Zombie gets a 75 × 59 white logo and the info text
        // "Siemens Zombie".
        QCOMPARE(zombie.logo.size(), QSize(75, 59));
        QVERIFY(isFilledWith(zombie.logo, kWhite));
    }

    void shouldStartWithoutTheLibraryTheLastStartDiedIn()
    {
        host::Globals().CurrentLanguage = QStringLiteral("English");
        // In name order Orvo, Pa, Pelk: the first start dies in Pa's factory.
        const QStringList libraries{"Orvo", "Pa=AbortingFactory", "Pelk"};
        // The first start runs in a child process, which dies in Pa's factory; the record that
        // start leaves behind is what the parent's next start reads.
        const pid_t child = fork();
        if (child == 0) {
            std::signal(SIGABRT, SIG_DFL); // the test's crash report is not wanted here
            Discovery first;
            first.run(libraries);
            // _exit skips atexit handlers, so the child doesn't run the test process's teardown;
            // it is reached only if discovery did not abort.
            _exit(0);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT);

        Discovery second;
        second.run(libraries);
        QCOMPARE(second.splash.discovery().fileNames(), (QStringList{"Orvo.so", "Pelk.so"}));
        QCOMPARE(host::Globals().PluginProgIDs, (QStringList{"Orvo.clsPluginInterface", "Pelk.clsPluginInterface"}));
        // The library the last start died in is skipped and reported once, by its full path in the
        // plug-in folder.
        QCOMPARE(second.splash.discovery().crashedLibraries,
                 QStringList{host::PluginFolder() + QLatin1String("/Pa.so")});

        // Passed over at the next start too, without a word.
        host::Globals() = host::HostGlobals();
        Discovery third;
        third.run(libraries);
        QCOMPARE(third.splash.discovery().fileNames(), (QStringList{"Orvo.so", "Pelk.so"}));
        QVERIFY(third.splash.discovery().crashedLibraries.isEmpty());
    }

    void shouldKeepRowsAlignedAndDropFailedLogos()
    {
        host::Globals().CurrentLanguage = QStringLiteral("English");
        Discovery d;
        // Painted brings a logo; Quiet's is empty and Zombie's calls all
        // fail: neither may show Painted's logo.
        d.run({"Painted", "Quiet", "Zombie=Hollow"});

        QCOMPARE(host::Globals().PluginProgIDs,
                 (QStringList{"Painted.clsPluginInterface", "Quiet.clsPluginInterface", "Zombie.clsPluginInterface"}));
        const qir::CoolList& rows = d.main.newProjectList();
        // Quiet's info text is "Impostor"; Zombie's is "Siemens Zombie".
        QCOMPARE(rowTexts(rows), (QStringList{kPaintedInfo, QStringLiteral("Impostor"), "Siemens Zombie"}));
        QCOMPARE(d.progress, (QList<int>{1, 101, 201}));

        QVERIFY(isFilledWith(d.main.pluginLogos().image(rows.itemIcon(0)), kPainted));
        // Quiet's empty logo becomes a white image at index 2, while Zombie's row keeps index 0
        // and has no logo. The list therefore holds two images.
        QCOMPARE(rows.itemIcon(1), 2);
        QVERIFY(isFilledWith(d.main.pluginLogos().image(2), kWhite));
        QCOMPARE(rows.itemIcon(2), 0);
        QCOMPARE(d.main.pluginLogos().count(), 2);
        // The splash shows the logo of the last plug-in it described, here white.
        QVERIFY(isFilledWith(d.splash.logo(), kWhite));
        // The status line keeps the last plug-in that could name itself.
        QCOMPARE(d.splash.infoText(), QStringLiteral("Loading Impostor"));
    }

    void shouldShowFirstLogoForSecondPluginOfSameType()
    {
        Discovery d;
        d.run({"Painted", "Twin"});
        const qir::CoolList& rows = d.main.newProjectList();
        QCOMPARE(rows.count(), 2);
        // Twin shares Painted's type, so the logo list keeps a single image and both rows point at
        // index 1.
        QCOMPARE(d.main.pluginLogos().count(), 1);
        QCOMPARE(rows.itemIcon(0), 1);
        QCOMPARE(rows.itemIcon(1), 1);
        QVERIFY(isFilledWith(d.main.pluginLogos().image(1), kPainted));
    }

    void shouldMeasureProgressOverAllLibraries_data()
    {
        QTest::addColumn<QStringList>("libraries");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("rows");
        // The maximum is the number of counted files less one, times 100, plus 1: one library
        // gives 1, and the six regular files of the hostile row give 501.
        QTest::newRow("single library") << QStringList{"Orvo"} << 1 << 1;
        // A pipe would block whoever opens it; neither it nor the folder counts.
        QTest::newRow("only hostile content")
            << QStringList{"Random", "Empty", "WrongMarker", "NullFactory", "ThrowingFactory", "NoFactory", "Pipe", "Folder"}
            << 501 << 0;
    }
    void shouldMeasureProgressOverAllLibraries()
    {
        QFETCH(QStringList, libraries);
        QFETCH(int, rows);
        Discovery d;
        d.run(libraries);
        QTEST(d.splash.progressBar().maximum(), "maximum");
        QCOMPARE(d.main.newProjectList().count(), rows);
        QCOMPARE(host::Globals().PluginProgIDs.size(), rows);
    }

    // A discovery slower than the screen: the splash on screen draws its
    // progress while the discovery runs, each time only the parts that
    // changed.
    void shouldDrawTheProgressWhileTheDiscoveryRuns()
    {
        // The language is stored in the settings before the splash is built.
        qir::SettingsChange().setLanguage(QStringLiteral("English")).store();
        host::SetPluginFolder(qirtest::MakePluginFolder(QStringLiteral("plugin"), {"Slow", "Painted"}));
        host::StartupSources sources;
        // The CPU text and display depth are given directly, so the splash does not read the
        // running system.
        sources.cpu.cpuinfo = QStringLiteral("processor\t: 0\ncpu MHz\t\t: 2893.2\n");
        sources.cpu.platform = 1;
        sources.displayDepth = [] { return 32; };
        host::frmMain main;
        host::frmSplash splash(main, sources);
        // The watchers are installed before show so the first paint is recorded as well.
        Drawn window(splash);
        Drawn bar(*splash.findChild<QProgressBar*>());
        Drawn lines(*splash.findChild<QListWidget*>()->viewport());
        splash.show();
        // qWaitFor keeps processing events until the splash leaves Pending, or until its default
        // timeout of five seconds passes.
        QVERIFY(QTest::qWaitFor([&splash] { return splash.outcome() != host::frmSplash::Outcome::Pending; }));
        QCOMPARE(splash.pluginLines().size(), 2);
        QVERIFY(!bar.parts.isEmpty());
        QVERIFY(!lines.parts.isEmpty());
        // Whole only when it first shows.
        QVERIFY(window.parts.count(splash.rect()) <= 1);
        // More than one paint of the window shows that it was redrawn during the run, not only at
        // the end.
        QVERIFY(window.parts.size() > 1);
    }

    void shouldAcceptNothingFromMissingFolder()
    {
        Discovery d;
        const QString missing = qirtest::TempRoot() + QLatin1String("/no-such-folder");
        host::FileList libraries(QStringLiteral("*.so"));
        libraries.setPath(missing);
        // A missing folder gives an empty file list rather than an error, and discovery over it
        // accepts nothing.
        QCOMPARE(libraries.count(), 0);
        host::SetPluginFolder(missing);
        d.splash.DetectPlugins();
        QCOMPARE(d.main.newProjectList().count(), 0);
        QVERIFY(host::Globals().PluginProgIDs.isEmpty());
    }

    void shouldTakeLogoBitsOnlyInTheScreenFormat_data()
    {
        QTest::addColumn<QByteArray>("bits");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QRgb>("colour");
        QByteArray rgb32;
        // 75 × 59 = 4425 pixels: at 4 bytes each that is 17700 bytes, and at 2 bytes each it is
        // 8850 bytes.
        const quint32 pixel32 = 0xFF3366CCu;
        for (int i = 0; i < 75 * 59; ++i) rgb32.append(reinterpret_cast<const char*>(&pixel32), 4);
        QByteArray rgb16;
        const quint16 pixel16 = 0xF800; // pure red in 5-6-5
        for (int i = 0; i < 75 * 59; ++i) rgb16.append(reinterpret_cast<const char*>(&pixel16), 2);
        QTest::newRow("32 bpp, 17700 bytes") << rgb32 << int(QImage::Format_RGB32) << true << kPainted;
        // A 16 bpp row is 150 bytes, while QImage aligns each line to 32 bits (152 bytes), which
        // is the padding the row name refers to.
        QTest::newRow("16 bpp, 8850 bytes, rows padded in the picture")
            << rgb16 << int(QImage::Format_RGB16) << true << qRgb(255, 0, 0);
        // Bits are accepted only when their size is exactly what the screen format needs: 17700
        // bytes against the 8850 a 16 bpp screen needs is rejected, and so is a single byte short
        // or no bytes at all.
        QTest::newRow("32 bpp bits on a 16 bpp screen") << rgb32 << int(QImage::Format_RGB16) << false << QRgb(0);
        QTest::newRow("16 bpp bits on a 32 bpp screen") << rgb16 << int(QImage::Format_RGB32) << false << QRgb(0);
        QTest::newRow("one byte short") << rgb32.left(rgb32.size() - 1) << int(QImage::Format_RGB32) << false
                                        << QRgb(0);
        QTest::newRow("empty") << QByteArray() << int(QImage::Format_RGB32) << false << QRgb(0);
    }
    void shouldTakeLogoBitsOnlyInTheScreenFormat()
    {
        QFETCH(QByteArray, bits);
        QFETCH(int, format);
        QFETCH(bool, accepted);
        QFETCH(QRgb, colour);
        const QImage logo = host::LogoPicture(bits, QImage::Format(format));
        QCOMPARE(!logo.isNull(), accepted);
        // Rejected bits give a null picture, and there is nothing more to check.
        if (!accepted) return;
        QCOMPARE(logo.size(), QSize(75, 59));
        QCOMPARE(int(logo.format()), format);
        QVERIFY(isFilledWith(logo, colour));
    }

    void shouldReportRunFailuresInOneEnglishMessage_data()
    {
        QTest::addColumn<QString>("progId");
        QTest::addColumn<QString>("message");
        QTest::newRow("Run answers with a text") << "Painted.clsPluginInterface" << "Painted has no editor.";
        // A thrown error gives the prog ID, the fixed English text and a CRLF, followed by the
        // error's own text.
        QTest::newRow("Run throws") << "Hollow.clsPluginInterface"
                                    << "Hollow.clsPluginInterface - Error executing the plugin\r\nno editor in this library";
        QTest::newRow("library gone") << "Absent.clsPluginInterface"
                                      << "Absent.clsPluginInterface - Error executing the plugin\r\n";
    }
    void shouldReportRunFailuresInOneEnglishMessage()
    {
        QFETCH(QString, progId);
        QFETCH(QString, message);
        host::SetPluginFolder(qirtest::MakePluginFolder(QStringLiteral("plugin"), {"Painted", "Hollow"}));
        // Czech is set so the test shows the message stays in English.
        host::Globals().CurrentLanguage = QStringLiteral("Czech");
        // Records the message boxes asked for, in place of showing them.
        qirtest::ScriptedServices services;
        host::frmMain main;
        host::RunPlugin(progId, &main, QString());
        QCOMPARE(services.messages().size(), 1);
        const qirtest::ScriptedServices::Call shown = services.messages().constFirst();
        QVERIFY2(shown.text.startsWith(message), qPrintable(shown.text));
        // The system's description of a failed load follows the line break.
        if (message.endsWith(QLatin1String("\r\n"))) QVERIFY(shown.text.size() > message.size());
        // Every failure shows one box titled QIR, with no icon and only an OK button.
        QCOMPARE(shown.title, QStringLiteral("QIR"));
        QCOMPARE(shown.icon, qir::MsgIcon::None);
        QCOMPARE(shown.buttons, qir::MsgButtons::Ok);
    }
};

QIR_TEST_MAIN(DiscoveryTest)
#include "tst_discovery.moc"
