#pragma once
// "Zagraj" and "Zatrzymaj": the chosen diagram heard as a guitar plays it (a scale, the chord
// shown inside it as an arpeggio, a chord box strummed), on the sound server, with a failure
// told in words a user can act on.

#include "pipeline/diagram_request.h"
#include "sound/player.h"

#include <QObject>

#include <cstdint>
#include <memory>

class QWidget;

namespace tonvera {

class DiagramPlayback : public QObject {
    Q_OBJECT

public:
    explicit DiagramPlayback(QWidget* window);
    ~DiagramPlayback() override;

    [[nodiscard]] static bool canPlay(const DiagramRequest* diagram) {
        return diagram != nullptr && (diagram->scale.has_value() || diagram->chordBox.has_value());
    }
    [[nodiscard]] bool isPlaying() const;
    void play(const DiagramRequest& diagram);
    void stop();

signals:
    /// Playing started or ended: the commands that start and stop it follow.
    void stateChanged();
    /// A line for the status bar.
    void refused(const QString& reason);

private:
    void ended(const PlaybackStatus& status);

    QWidget* window_;
    std::unique_ptr<ScalePlayer> player_;
    std::uint64_t lastPlay_ = 0; ///< the serial of the last play(); older ends are not shown
};

} // namespace tonvera
