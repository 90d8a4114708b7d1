// A click on a key of the window, through its handler and the core, to the
// display labels holding their new texts; and the same with the paint that
// follows, and without any painting. Run offscreen: QT_QPA_PLATFORM=offscreen bench_window

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <memory>
#include <vector>

#include "font_families.h"
#include "main_window.h"

class WindowBench : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { window_.reset(); }
    void keyClick();
    void keyClickPainted();
    void keyClickUnpainted();

private:
    QAbstractButton* NextKey();

    std::unique_ptr<MainWindow> window_;
    std::vector<QAbstractButton*> keys_;
    std::size_t next_ = 0;
};

void WindowBench::initTestCase() {
    window_ = std::make_unique<MainWindow>(ResolveFontFamilies());
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // 12,5 ↑ 3 + 4 × 7 ÷ F 7 XY — ; digits, arithmetic, a function, the stack
    const char* names[] = {"Button1",  "Button2",  "Button11", "Button5", "Button16", "Button3",
                           "Button20", "Button4",  "Button19", "Button7", "Button17", "Button26",
                           "Button7",  "Button15", "Button18", "BitBtn1"};
    for (const char* name : names) {
        auto* key = window_->findChild<QAbstractButton*>(QString::fromUtf8(name));
        QVERIFY2(key, name);
        keys_.push_back(key);
    }
}

QAbstractButton* WindowBench::NextKey() {
    QAbstractButton* key = keys_[next_];
    next_ = (next_ + 1) % keys_.size();
    return key;
}

void WindowBench::keyClick() {
    QBENCHMARK { QTest::mouseClick(NextKey(), Qt::LeftButton); }
}

void WindowBench::keyClickPainted() {
    QBENCHMARK {
        QTest::mouseClick(NextKey(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
}

// The handler's share: the same click with painting switched off.
void WindowBench::keyClickUnpainted() {
    window_->setUpdatesEnabled(false);
    QBENCHMARK {
        QTest::mouseClick(NextKey(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    window_->setUpdatesEnabled(true);
}

QTEST_MAIN(WindowBench)
#include "window_bench.moc"
