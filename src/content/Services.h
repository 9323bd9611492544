#pragma once

#include <string>

namespace content {

inline constexpr const char* RemoteConfigFileName = "remote_config.json";

// The physics world on the frame loop with the board's layers, and the managers that live for the whole run (sound with its music, particles), made once at start-up
// and kept across scene loads; the audio and vibration devices are opened when there are any.
// Headless runs leave the devices closed: nobody hears or feels them.
void StartServices(bool openDevices);
void StopServices();

// The outside services of a run of the game (analytics, ads, remote configuration), each the local
// one of this machine, writing where they write in the data folder, and the service hub whose
// children wrap them, which the loading screen starts. Stop removes them again.
// `remoteConfig` is a file or an http(s) URL; empty: remote_config.json in the data folder, if any.
void StartOutsideServices(const std::string& remoteConfig = {});
void StopOutsideServices();

}  // namespace content
