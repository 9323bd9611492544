#pragma once

namespace content {

// The physics world on the frame loop with the board's layers, and the managers that live for the whole run (sound with its music, particles), made once at start-up
// and kept across scene loads; the audio and vibration devices are opened when there are any.
// Headless runs leave the devices closed: nobody hears or feels them.
void StartServices(bool openDevices);
void StopServices();

}  // namespace content
