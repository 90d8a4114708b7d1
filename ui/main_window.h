#pragma once
// Form1, the calculator window. It owns the one Machine and is the three
// surfaces the core writes through; every handler runs exactly one operation.

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QFont>
#include <QRegion>
#include <QString>
#include "zv71/machine.h"
#include "zv71/surfaces.h"

#include "font_families.h"
#include "layout_table.h"

class Announcer;
class ClipboardFetch;
class HelpWindow;
class QLabel;
class QMenu;
class QSlider;
class QAction;
class QStyle;

class MainWindow final : public QMainWindow,
                         public zv71::DisplayLines,
                         public zv71::ParamMarkers,
                         public zv71::AngleSwitchPosition {
public:
    // Builds the components, then shows the first display (zv71::StartUp).
    explicit MainWindow(const FontFamilies& families);
    ~MainWindow() override;

    // "Кратко..." shows this window; without one, the window makes its own
    // the first time it is asked for.
    void AttachHelpWindow(HelpWindow* form2) { form2_ = form2; }

    const zv71::Machine& Calculator() const { return machine; }

    // zv71::DisplayLines: Label34..Label37.
    void SetLineText(zv71::DisplayLine line, std::string_view text) override;
    std::string LineText(zv71::DisplayLine line) const override;
    // zv71::ParamMarkers: Label39..Label42.
    void SetMarkerText(int bit, std::string_view text) override;
    // zv71::AngleSwitchPosition: TrackBar1.
    int Position() const override;

    // Handlers, named after their component and event. A key's handler is
    // given the key its button was built for.
    void Button1Click(const zv71::KeyInfo& key);  // the ten digit keys
    void Button11Click(const zv71::KeyInfo& key);
    void Button12Click(const zv71::KeyInfo& key);
    void Button13Click(const zv71::KeyInfo& key);
    void BitBtn1Click(const zv71::KeyInfo& key);
    void Button26Click(const zv71::KeyInfo& key);
    void Button22Click(const zv71::KeyInfo& key);
    void Button23Click(const zv71::KeyInfo& key);
    void Button20Click(const zv71::KeyInfo& key);
    void Button18Click(const zv71::KeyInfo& key);
    void Button19Click(const zv71::KeyInfo& key);
    void Button17Click(const zv71::KeyInfo& key);
    void Button15Click(const zv71::KeyInfo& key);
    void Button16Click(const zv71::KeyInfo& key);
    void Button28Click(const zv71::KeyInfo& key);
    void Button29Click(const zv71::KeyInfo& key);
    void Button30Click(const zv71::KeyInfo& key);
    void Button31Click(const zv71::KeyInfo& key);
    void Button14Click(const zv71::KeyInfo& key);
    // Returns whether the pop-up may open: not when the clipboard text threw.
    // A text that comes only after the pop-up has opened goes to
    // PopupMenu1TextArrived.
    bool PopupMenu1Popup();
    void PopupMenu1TextArrived(const std::optional<std::string>& text);
    void N4Click();
    void N8Click();
    void N11Click();
    void N10Click();
    void N7Click();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Press(const zv71::KeyInfo& key);
    // Runs one key's operation, then tells a screen reader what it changed.
    void RunKey(const std::function<void()>& operation);
    std::array<bool, 4> MarkedNow() const;
    void BuildComponents(const FontFamilies& families);
    void BuildMenus();
    void OpenPopupMenu1(const QPoint& pos);
    void CreateHelpWindow();

    std::array<QLabel*, 4> lines_{};    // T, Z, Y, X
    std::array<QFont, 4> lineFonts_{};  // each line's own, for a text that fits
    // The part of each line that no later line covers: a later line is
    // opaque, so the rows under it never show.
    std::array<QRegion, 4> lineShown_{};
    std::array<QLabel*, 4> markers_{};  // R, L, C, f
    // What a screen reader calls each line and each marker.
    std::array<QString, 4> lineNames_{};
    std::array<const SpokenStates*, 4> markerNames_{};
    // While a key runs: whether it wrote the X line.
    bool keyRunning_ = false;
    bool xWritten_ = false;
    QSlider* trackBar1_ = nullptr;
    QLabel* label37_ = nullptr;
    QMenu* popupMenu1_ = nullptr;
    QAction* n8_ = nullptr;
    HelpWindow* form2_ = nullptr;
    Announcer* announcer_ = nullptr;
    std::unique_ptr<HelpWindow> ownForm2_;
    std::unique_ptr<QStyle> faceStyle_;
    std::unique_ptr<ClipboardFetch> clipboard_;
    zv71::Machine machine{*this, *this, *this};
};
