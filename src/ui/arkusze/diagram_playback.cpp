/*
 * Plays a diagram through a player that works on its own thread, and keeps the window informed.
 * play() turns the request into notes and starts the player; the end comes back as a queued call
 * to ended() on the window's thread, where message boxes belong. lastPlay_ ties the two together:
 * it holds the serial of the latest play(), and an end with another serial is dropped.
 */
#include "diagram_playback.h"

#include "problem_polish.h"

#include "pipeline/performance.h"
#include "pipeline/request_error.h"

#include <QMessageBox>
#include <QWidget>

#include <cstdlib>
#include <vector>

namespace tonvera {

namespace {

QString playbackFailureText(PlaybackFailure why) {
    switch (why) {
    case PlaybackFailure::noPlayerLibrary:
        return QStringLiteral("brak biblioteki libpulse-simple; zainstaluj pakiet libpulse0.");
    case PlaybackFailure::noSoundFont:
        return QStringLiteral("brak banku brzmień General MIDI; zainstaluj pakiet "
                              "timgm6mb-soundfont lub fluid-soundfont-gm.");
    case PlaybackFailure::badSoundFont:
        return QStringLiteral("syntezator nie może użyć banku brzmień (SoundFont).");
    case PlaybackFailure::noSynthesiser:
        return QStringLiteral("brak syntezatora; zainstaluj pakiet libfluidsynth3.");
    case PlaybackFailure::synthesiser:
        return QStringLiteral("syntezator zawiódł.");
    case PlaybackFailure::noServer:
        return QStringLiteral("brak połączenia z serwerem dźwięku (PulseAudio lub PipeWire).");
    case PlaybackFailure::serverBrokeOff:
        return QStringLiteral("serwer dźwięku przerwał granie.");
    case PlaybackFailure::none:
        // Shares the last line with any value outside the enum, so the function returns a sentence
        // in every case.
        break;
    }
    return QStringLiteral("nieznana przyczyna.");
}

} // namespace

DiagramPlayback::DiagramPlayback(QWidget* window) : QObject(window), window_(window) {
    // The end is told on the player's thread; the window hears of it on its own.
    player_ = std::make_unique<ScalePlayer>([this](const PlaybackStatus& status) {
        // The status is captured by value, because the reference is gone by the time the queued
        // call runs.
        QMetaObject::invokeMethod(
            this, [this, status] { ended(status); }, Qt::QueuedConnection);
    });
}

// The player's thread ends before the object its callback posts to goes.
DiagramPlayback::~DiagramPlayback() { player_.reset(); }

bool DiagramPlayback::isPlaying() const {
    return player_->status().state == PlaybackState::playing;
}

void DiagramPlayback::play(const DiagramRequest& diagram) {
    if (!diagram.scale && !diagram.chordBox) {
        return;
    }
    std::vector<PlayedNote> notes;
    try {
        notes = notesToPlay({.diagram = diagram, .tempo = kDefaultTempo});
    } catch (const RequestError& e) {
        // A refusal leaves before the player is touched: lastPlay_ still names the earlier play,
        // whose end is therefore still told.
        emit refused(refusalSentence(e));
        return;
    }
    const PlaybackStatus status =
        player_->play(guitarPerformance(notes, kDefaultTempo),
                      soundFontPath(std::nullopt, std::getenv(kSoundFontVariable.data())));
    // Set before ended() is called below, which would otherwise take this failure for an older
    // play's and drop it.
    lastPlay_ = status.serial;
    if (status.state == PlaybackState::failed) {
        ended(status);
        return;
    }
    emit stateChanged();
}

void DiagramPlayback::stop() {
    player_->stop();
    emit stateChanged();
}

void DiagramPlayback::ended(const PlaybackStatus& status) {
    // Play 1 may end just as play 2 starts: its queued end then finds lastPlay_ at 2 and is
    // ignored.
    if (status.serial != lastPlay_) {
        return;
    }
    // Sent before the box opens, since exec() returns only when the user closes it.
    emit stateChanged();
    if (status.state == PlaybackState::failed) {
        QMessageBox box(
            QMessageBox::Warning, QStringLiteral("Zagraj"),
            QStringLiteral("Nie można zagrać skali: %1").arg(playbackFailureText(status.why)),
            QMessageBox::Ok, window_);
        // The system's own words, for whoever looks into it.
        box.setDetailedText(QString::fromStdString(status.failure));
        box.exec();
    }
}

} // namespace tonvera
