#pragma once
// Every sound of the game, synthesised on first use and cached for the process (44.1 kHz
// mono). Call Warm() at boot to pay the cost up front; later calls return the same clips.
// With nobody listening (an audio module without a device: a headless run) an effect is
// silence of its length instead, and nothing is synthesised.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace rl::soundbank {

// Engine loop: low sawtooth-rich, ≈60 Hz at pitch 1, seamless; meant for pitch 0.8..1.9.
std::shared_ptr<AudioClip> EngineLoop();
std::shared_ptr<AudioClip> Coin();   // bright two-note chime
std::shared_ptr<AudioClip> Fuel();   // glug and a rising sweep
std::shared_ptr<AudioClip> Cup();    // three-note fanfare
std::shared_ptr<AudioClip> Click();  // short soft tick
std::shared_ptr<AudioClip> Stunt();  // whoosh up into a quick rising arpeggio
std::shared_ptr<AudioClip> Thud();   // a hard landing: a low falling thump and a crunch of dirt
// Seamless music loops of at least 30 s: two relaxed menu tracks, three driving level tracks.
std::vector<std::shared_ptr<AudioClip>> MenuTracks();
std::vector<std::shared_ptr<AudioClip>> LevelTracks();

// Synthesises everything not yet made; returns the seconds that took.
double Warm();

// Starts synthesising one group's songs on a worker thread and returns at once (a second call
// for the same group does nothing). MenuTracks() and LevelTracks() called meanwhile wait only
// for their own songs. Each group is made when the game is about to need it, not at boot: the
// songs are most of what the game holds in memory. Quitting does not wait for the workers;
// WaitForSongs() waits for every group started. The browser build has no threads: there the
// group is made a slice at a time between frames instead (MakeSongSlices).
enum class SongGroup { Menu, Levels };
void RenderSongsAhead(SongGroup group);
void WaitForSongs();
// Whether a group's songs are made (without waiting for them).
bool SongsMade(SongGroup group);
// What a screen's music plays: the group's songs, waited for as MenuTracks() does. In the page,
// none until its slices are all made (and asking starts them): the screen shows at once, and
// its music starts when the songs are ready.
std::vector<std::shared_ptr<AudioClip>> ReadySongs(SongGroup group);
// The page's part: spends about `seconds` making the songs asked for, the menu's first, and
// returns whether any are left to make. Elsewhere nothing is asked for here and it returns at
// once.
bool MakeSongSlices(double seconds);

}  // namespace rl::soundbank
