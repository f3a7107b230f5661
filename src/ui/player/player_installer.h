#pragma once
// Builds the cue player into the main window once its settings are loaded:
// the sound card through PortAudio (devices listed, ring allocated from the
// in-force values), the controls in the button column, the window-wide
// keys, double-clicks on the text view and the table, and the refresh of
// the player's buttons with every command refresh.

namespace ms {

class MainWindow;
class PlayerControls;

PlayerControls* InstallPlayer(MainWindow& window);

}  // namespace ms
