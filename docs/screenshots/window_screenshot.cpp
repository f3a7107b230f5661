// Takes the README's picture of the main window: a short piece of music-like
// sound written as a WAV file into a temporary folder, a list of labelled
// cue points and ranges on it, the waveform strip above the table. Saves
// the picture to the path given as the first argument. With a number of
// cues as the second, it takes the manual's picture of a long list instead:
// five minutes of the same sound with that many cues spread over them
// (every tenth a range), in a window that fills the screen.

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "ui/window/main_window.h"
#include "ui/waveform/waveform_strip.h"

namespace {

using namespace ms;

constexpr int kRate = 44100;
constexpr int kSeconds = 40;
constexpr int kLongListSeconds = 300;

void Put(std::string& bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Phrases of decaying notes with a quiet passage between them, in stereo.
std::string MusicLikeWav(int seconds)
{
    const uint32_t frames = kRate * static_cast<uint32_t>(seconds);
    std::string wav = "RIFF";
    Put(wav, 36 + frames * 4, 4);
    wav += "WAVEfmt ";
    Put(wav, 16, 4);
    Put(wav, 1, 2), Put(wav, 2, 2), Put(wav, kRate, 4), Put(wav, kRate * 4, 4), Put(wav, 4, 2), Put(wav, 16, 2);
    wav += "data";
    Put(wav, frames * 4, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        const double t = std::fmod(static_cast<double>(i) / kRate, kSeconds);
        const double beat = std::fmod(t, 0.5);
        const double phrase = (t > 14 && t < 17) ? 0.08 : (t > 31 ? 0.5 + 0.5 * std::cos(t) : 1.0);
        const double envelope = phrase * std::exp(-3 * beat) * (0.55 + 0.35 * std::sin(t * 0.7));
        const double tone = std::sin(2 * std::numbers::pi * 220 * t) + 0.4 * std::sin(2 * std::numbers::pi * 331 * t);
        const double noise = 0.05 * std::sin(i * 12.9898) * phrase;
        Put(wav, static_cast<uint16_t>(static_cast<int16_t>(20000 * (envelope * tone * 0.7 + noise))), 2);
        Put(wav, static_cast<uint16_t>(static_cast<int16_t>(18000 * (envelope * tone * 0.6 - noise))), 2);
    }
    return wav;
}

CUEARRAY Cue(double begin, double length, const char* label, const char* type)
{
    return CUEARRAY{static_cast<int32_t>(begin * kRate), static_cast<int32_t>(length * kRate), 0, label, "", type};
}

std::vector<CUEARRAY> SpreadCues(int count)
{
    std::vector<CUEARRAY> cues;
    cues.reserve(static_cast<size_t>(count));
    const double apart = static_cast<double>(kLongListSeconds) / count;
    for (int i = 0; i < count; ++i) {
        const std::string label = "Take " + std::to_string(i + 1);
        cues.push_back(Cue(i * apart, i % 10 == 0 ? apart * 5 : 0, label.c_str(), "rgn"));
    }
    return cues;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: window_screenshot <picture.png> [<number of cues>]\n");
        return 2;
    }
    const int spreadCues = argc == 3 ? std::atoi(argv[2]) : 0;
    // Taken now: the program's start may change the working folder.
    const QString picture = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    QTemporaryDir folder;
    const QString wavPath = folder.filePath(QStringLiteral("harbour_live.wav"));
    QFile wav(wavPath);
    const std::string bytes = MusicLikeWav(spreadCues > 0 ? kLongListSeconds : kSeconds);
    if (!wav.open(QIODevice::WriteOnly) || wav.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(wavPath));
        return 1;
    }
    wav.close();

    const QString settings = folder.filePath(QStringLiteral("marksmith.ini"));
    QFile settingsFile(settings);
    if (settingsFile.open(QIODevice::WriteOnly)) settingsFile.write("[SETTINGS]\r\nMaxCues=1000000\r\n");
    settingsFile.close();
    MainWindow window;
    window.SetSettingsPath(settings.toStdString());
    window.show();
    while (!window.acceptDrops()) QApplication::processEvents();
    // After the start, which gives the window its stored or designed size.
    if (spreadCues > 0) {
        // Xvfb has no window manager to maximise it.
        window.setGeometry(window.screen()->availableGeometry());
    } else {
        window.resize(1000, 660);
        if (auto* splitter = window.findChild<QSplitter*>(QStringLiteral("WaveformSplitter")))
            splitter->setSizes({250, 400});
    }
    window.program().dispatch.OpenFileByExtension(wavPath.toStdString());
    Workspace& workspace = window.workspace();
    workspace.SetListSampleRate(kRate);
    if (spreadCues > 0)
        workspace.ReplaceCueList(SpreadCues(spreadCues));
    else
        workspace.ReplaceCueList({Cue(0.5, 0, "Count-in", "rgn"), Cue(2, 12, "Verse 1", "trak"),
                                  Cue(8, 0, "Drums enter", "beat"), Cue(14.2, 3, "Break", "rgn"),
                                  Cue(17.5, 13, "Chorus", "trak"), Cue(24, 0, "Key change", "rgn"),
                                  Cue(31, 8, "Outro", "trak"), Cue(36.5, 0, "Applause", "rgn")});
    workspace.FinishUneditedStep("Example list");
    workspace.RenderCueList();
    window.pages()->setCurrentWidget(window.editPage());
    const int selected = spreadCues > 0 ? spreadCues / 2 : 4;
    window.cueTable()->selectRow(selected);
    // The table's last rows, so the widest numbers show.
    if (spreadCues > 0) window.cueTable()->scrollToBottom();
    while (window.waveform()->Summarising()) QThread::msleep(10), QApplication::processEvents();
    QApplication::processEvents();

    const bool saved = window.grab().save(picture);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(picture));
    window.workspace().CueListSaved();
    return saved ? 0 : 1;
}
