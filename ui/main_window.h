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
#include <utility>
#include <vector>

#include <QFont>
#include <QString>
#include "zv71/machine.h"
#include "zv71/surfaces.h"

#include "font_families.h"
#include "layout_table.h"

class AngleSwitch;
class Announcer;
class ClipboardFetch;
class HelpWindow;
class LineLabel;
class QLabel;
class QMenu;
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
    void AppendLineText(zv71::DisplayLine line, std::string_view text) override;
    // zv71::ParamMarkers: Label39..Label42.
    void SetMarkerText(int bit, std::string_view text) override;
    // zv71::AngleSwitchPosition: TrackBar1.
    int Position() const override;

    // Handlers, named after their component and event; the layout table's
    // menu items name them. Every key's click is one press of its key.
    // Returns whether the pop-up may open: not when the clipboard text is no
    // number, nor when anything else ended in the error box.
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
    // The register keys' descriptions follow the prefix pending now.
    void DescribeKeys();
    void DescribeKeptKey();
    void BuildComponents(const FontFamilies& families);
    void BuildMenus();
    void OpenPopupMenu1(const QPoint& pos);
    void CreateHelpWindow();

    void LineWritten(zv71::DisplayLine line);

    std::array<LineLabel*, 4> lines_{};  // T, Z, Y, X
    // R, L, C, f, as their changes are spoken; each with its layout row.
    std::array<QLabel*, 4> markers_{};
    std::array<const Component*, 4> markerRows_{};
    // The keys whose description follows the prefix, and the prefix they
    // were last described for.
    std::vector<std::pair<QWidget*, const Component*>> registerKeys_;
    zv71::PrefixMode describedPrefix_ = zv71::pfNone;
    // The register key that had the focus when it used the prefix: it tells
    // its register until the focus leaves it, since a screen reader reads a
    // change of the focused key's description out, after every store and
    // recall.
    QWidget* keptDescription_ = nullptr;
    QMetaObject::Connection focusFollower_;
    // While a key runs: whether it wrote the X line.
    bool keyRunning_ = false;
    bool xWritten_ = false;
    AngleSwitch* trackBar1_ = nullptr;
    LineLabel* label37_ = nullptr;
    QMenu* popupMenu1_ = nullptr;
    QAction* n8_ = nullptr;
    HelpWindow* form2_ = nullptr;
    Announcer* announcer_ = nullptr;
    std::unique_ptr<HelpWindow> ownForm2_;
    std::unique_ptr<QStyle> faceStyle_;
    std::unique_ptr<ClipboardFetch> clipboard_;
    zv71::Machine machine{*this, *this, *this};
};
