#pragma once
// Tells a screen reader what a key changed, though the focus stays on the
// key: the display lines and markers are labels, and a screen reader
// presents changes only of the object with the focus.

#include <QString>
#include <QWidget>

class AngleSwitch;
class LineLabel;

class Announcer final : public QWidget {
public:
    // A hidden child of parent; nothing on the face changes. x: the X line,
    // which it tells; what it shows now is not spoken.
    Announcer(QWidget* parent, const LineLabel& x);

    // The X line has changed by something other than a key (a paste). Spoken
    // once when the event that changed it is done, and not at all when it
    // ends where it began.
    void Show();

    // What a key changed (KeySpeech): spoken now, though it be what was said
    // last, since each key is confirmed; nothing when empty.
    void Tell(const QString& speech);

    // Tells the switch's unit each time it moves, where the screen reader
    // would not say the switch's new name by itself.
    void FollowAngleSwitch(const AngleSwitch& angleSwitch);

    // A key opened a box: once its window is active again, with the focus
    // back on the key, the X line is told once.
    void TellWhenActive();

    // What was told last, the name of the notification. When that was the
    // X line, the X line as it is now: the same, unless a change of it is
    // still to be told.
    QString Told() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SpeakLatest();
    void TellAfterBox();
    void Notify(const QString& text);

    const LineLabel& x_;
    QWidget* notice_ = nullptr;
    // The X line's revisions spoken last and shown last.
    quint64 spoken_ = 0;
    quint64 latest_ = 0;
    // What was told last; when it was the X line's own text, the revision
    // told instead, since a copy kept would make the next digit copy the
    // whole line.
    QString told_;
    bool toldX_ = true;
    quint64 toldRevision_ = 0;
    bool pending_ = false;
    bool afterBox_ = false;
};

// The notification that a screen reader hears: named by what was told last.
class AnnouncerNotice final : public QWidget {
public:
    explicit AnnouncerNotice(Announcer* parent);
    QString Told() const;

private:
    const Announcer& announcer_;
};
