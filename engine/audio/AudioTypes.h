#pragma once
// Registration of the audio module's types and loaders; the app calls it at start, before any
// content loads (and before `--validate`).
namespace engine {

/// AudioSource and AudioListener components, the AudioClip asset (loaded from .wav and .ogg
/// files), the AudioRolloffMode enum, and a content check of Audio/mixer.json. Safe to call
/// more than once.
void RegisterAudioTypes();

}  // namespace engine
