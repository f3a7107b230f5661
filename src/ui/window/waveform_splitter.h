#pragma once
// The splitter between the waveform strip and the tabs. The strip keeps its
// share of the height as the window grows or is maximised (a strip of fixed
// height would be a sliver on a large screen); the person sets the share
// by moving the handle, and the settings keep it.

#include <QSplitter>
#include <cstdint>

namespace ms {

class WaveformSplitter : public QSplitter {
    Q_OBJECT
public:
    // `sharePercent` is the setting the share is read from and kept in.
    WaveformSplitter(int32_t& sharePercent, QWidget* parent = nullptr);

    // Gives the strip its share of the height now.
    void ApplyShare();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void TakeShare();

    int32_t& sharePercent_;
    bool applying_ = false;
};

}  // namespace ms
