// A 100 MB single-line text on a real X clipboard (xclip owns it), read when
// the pop-up opens: from the request to the error box on the screen, and the
// peak memory on the way, each against the raw transfer of the same bytes.
// Run under an X server: xvfb-run -a bench_big_paste [megabytes]. A
// measurement, never a test.

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "clipboard_text.h"
#include "error_box.h"
#include "zv71/clipboard.h"
#include "zv71/faults.h"
#include "zv71/memory_surfaces.h"

namespace {

long StatusKiB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(std::char_traits<char>::length(field)))
                .trimmed()
                .split(' ')
                .front()
                .toLong();
    }
    return -1;
}

// Starts a new peak at today's resident size.
void ResetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

struct Figure {
    double ms = 0;
    double extraMiB = 0;  // peak resident memory over the size before
};

template <class Step>
Figure MeasureOnce(Step&& step) {
    const long before = StatusKiB("VmRSS:");
    ResetPeak();
    QElapsedTimer clock;
    clock.start();
    step();
    Figure f;
    f.ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    f.extraMiB = static_cast<double>(StatusKiB("VmHWM:") - before) / 1024.0;
    return f;
}

// The median of five runs, time and memory apart.
template <class Step>
Figure Measure(Step&& step) {
    std::vector<double> ms, mib;
    for (int i = 0; i < 5; ++i) {
        const Figure f = MeasureOnce(step);
        ms.push_back(f.ms);
        mib.push_back(f.extraMiB);
    }
    std::sort(ms.begin(), ms.end());
    std::sort(mib.begin(), mib.end());
    return {ms[2], mib[2]};
}

// An error box, closed as soon as it is up: the time is that of its opening.
template <class Show>
void ShowAndClose(Show&& show) {
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    show();
}

// One owner: xclip offering the text as the given target, written to it a
// piece at a time so that this process never holds it before the figures.
bool Offer(QProcess& owner, const QString& target, qsizetype size) {
    owner.start(QStringLiteral("xclip"), {QStringLiteral("-i"), QStringLiteral("-quiet"), QStringLiteral("-selection"),
                                          QStringLiteral("clipboard"), QStringLiteral("-t"), target});
    if (!owner.waitForStarted()) return false;
    const QByteArray piece(1 << 20, 'a');
    for (qsizetype written = 0; written < size; written += piece.size()) {
        owner.write(piece.left(std::min(piece.size(), size - written)));
        owner.waitForBytesWritten(-1);
    }
    owner.closeWriteChannel();
    QElapsedTimer wait;
    wait.start();
    for (;;) {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        if (data != nullptr && data->hasFormat(target == u"UTF8_STRING" ? QStringLiteral("text/plain") : target) &&
            !QGuiApplication::clipboard()->ownsClipboard())
            return true;
        if (wait.elapsed() > 20000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

void Report(const QString& target, qsizetype size) {
    QProcess owner;
    if (!Offer(owner, target, size)) {
        std::fprintf(stderr, "xclip did not take the clipboard\n");
        return;
    }
    // The raw transfer: the same bytes to another client, xclip, that only
    // drops them.
    const Figure raw = Measure([&] {
        QProcess reader;
        reader.setStandardOutputFile(QProcess::nullDevice());
        reader.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                               QStringLiteral("clipboard"), QStringLiteral("-t"), target});
        reader.waitForFinished(-1);
    });
    qsizetype got = 0;
    const Figure read = Measure([&] { got = static_cast<qsizetype>(ReadClipboardText().value_or("").size()); });
    zv71::MemoryMachine core;
    // As the pop-up does it.
    const Figure now = Measure([&] {
        const std::optional<std::string> text = ReadClipboardText();
        if (zv71::PreparePaste(core.machine, text) == zv71::PasteCheck::NotNumber)
            ShowAndClose([&] { ShowConvertErrorBox(nullptr, *text); });
    });
    // The way it was done before: whole copies all along.
    const Figure before = Measure([&] {
        QString text = QGuiApplication::clipboard()->mimeData()->text();
        if (const qsizetype zero = text.indexOf(QChar(u'\0')); zero >= 0) text.truncate(zero);
        const std::string utf8 = text.toStdString();
        if (zv71::PreparePaste(core.machine, utf8) == zv71::PasteCheck::NotNumber) {
            const std::string message = zv71::ConvertErrorBoxText(utf8);
            ShowAndClose([&] { ShowErrorBox(nullptr, QString::fromStdString(message)); });
        }
    });

    const double mib = static_cast<double>(size) / (1024.0 * 1024.0);
    std::printf("offered as %s: %lld bytes read\n", qPrintable(target), static_cast<long long>(got));
    std::printf("  %-36s %9s %8s %12s %8s\n", "", "ms", "x raw", "peak +MiB", "x text");
    const auto row = [&](const char* name, const Figure& f) {
        std::printf("  %-36s %9.0f %8.2f %12.0f %8.2f\n", name, f.ms, f.ms / raw.ms, f.extraMiB, f.extraMiB / mib);
    };
    std::printf("  %-36s %9.0f %8.2f\n", "raw transfer (xclip -o)", raw.ms, 1.0);
    row("ReadClipboardText", read);
    row("request to box open", now);
    row("the same with whole copies (before)", before);
    std::printf("  from the text read to the box open: %.0f ms\n", now.ms - read.ms);
    owner.kill();
    owner.waitForFinished();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "needs an X server: run under xvfb-run -a\n");
        return 1;
    }
    const qsizetype megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100;
    std::printf("a text of %lld MB on one line; medians of 5 runs\n", static_cast<long long>(megabytes));
    // As xclip and terminals offer text; as Qt and GTK programs offer it too.
    Report(QStringLiteral("UTF8_STRING"), megabytes * 1000 * 1000);
    Report(QStringLiteral("text/plain;charset=utf-8"), megabytes * 1000 * 1000);
    return 0;
}
