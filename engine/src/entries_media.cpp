// Sound (Music, OggVorbis), keyboard text (Char), fonts (Text2D) and textures (Texture).
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <list>
#include <memory>
#include <unordered_map>
#include <utility>

#include "decode_queue.h"
#include "device.h"

namespace velmaron {

// Opens the mixer at 44100 Hz, signed 16-bit samples in the system's byte order, two channels and
// a 1024-sample buffer; SDL_mixer returns 0 on success, and Init treats anything else as no
// device.
int OpenMixer() {
    return Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024);
}

// ---- Music --------------------------------------------------------------------------------

class Music : public Object {
public:
    // One per id in m_Sounds. Its channel is handed out once and kept across reloads, so a sound
    // always plays on the same mixer channel.
    struct Sound {
        Mix_Chunk* chunk = nullptr;
        // The chunk's samples when converted here: the chunk plays them, the sound frees them.
        Uint8* samples = nullptr;
        uint64_t converting = 0;  // the queue's ticket while the samples are converted
        int channel = -1;
        bool loop = false;
        bool loaded = false;
        DWORD lengthMs = 0;
        // playing and started are set even without a device, so IsPlaying can answer from the
        // clock when the mixer does not.
        bool playing = false;
        DWORD started = 0;
    };

    // Channels are halted before the chunks are freed so the mixer never reads freed samples; Free
    // also waits for any pending conversion. The audio subsystem is shut down only if Init started
    // it.
    ~Music() override {
        if (m_Open) Mix_HaltChannel(-1);
        for (auto& [id, s] : m_Sounds) Free(s);
        if (m_Open) Mix_CloseAudio();
        if (m_AudioUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // The master volume is clamped to 0..255, so -5 becomes 0 and 300 becomes 255. Init returns 0
    // on every path. A switched-off or missing device leaves m_Open false, and the other methods
    // then run silent.
    long Init(int masterVolume) {
        m_Master = masterVolume < 0 ? 0 : (masterVolume > 255 ? 255 : masterVolume);
        const Config& c = Engine().config;
        if (!c.soundEnabled) {
            LogNote("sound: switched off in the settings");
            return 0;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            LogNote("no audio device (%s): running silent", SDL_GetError());
            return 0;
        }
        m_AudioUp = true;
        if (OpenMixer() != 0) {
            LogNote("no audio device (%s): running silent", Mix_GetError());
            return 0;
        }
        m_Open = true;
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        // Bytes of mixer output per millisecond: with the requested spec, 44100 * 2 channels * 2
        // bytes / 1000 = 176.4.
        m_BytesPerMs = static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8) / 1000.0;
        ApplyVolume();
        return 0;
    }

    // A new id takes the next channel number and the mixer's channel count grows to match, so ids
    // 5 and then 9 get channels 0 and 1. Only loop == -1 loops; any other value plays once. On
    // failure the entry stays, with loaded false.
    long ReadWav(int id, const char* path, int loop) {
        const std::string entry = path ? path : "";
        Sound& s = m_Sounds[id];
        if (s.channel < 0) {
            s.channel = m_NextChannel++;
            if (m_Open) Mix_AllocateChannels(m_NextChannel);
        }
        // The channel is halted before Free because the chunk's samples are about to be released.
        if (m_Open) Mix_HaltChannel(s.channel);
        Free(s);
        s.loaded = false;
        s.playing = false;
        s.loop = loop == -1;
        std::vector<uint8_t> bytes;
        // Decode runs only when the resource was read.
        bool ok = ReadResource(entry, &bytes) && Decode(id, entry, bytes, &s);
        s.loaded = ok;
        Trace(trace_line::LoadSound(Engine().frame, id, entry, ok));
        return ok ? 0 : -1;
    }

    // Wait makes the chunk, lengthMs and loaded final, since a queued conversion's completion can
    // still clear loaded. That is why loaded is checked only after the wait. Halting first
    // restarts a sound that is already playing from its beginning.
    long Play(int id) {
        Trace(trace_line::Play(Engine().frame, id));
        auto it = m_Sounds.find(id);
        if (it == m_Sounds.end()) return -1;
        Sound& s = it->second;
        DecodeQueue::Main().Wait(s.converting);  // its chunk and length
        if (!s.loaded) return -1;
        s.playing = true;
        s.started = timeGetTime();
        if (m_Open && s.chunk) {
            Mix_HaltChannel(s.channel);
            Mix_PlayChannel(s.channel, s.chunk, s.loop ? -1 : 0);
        }
        return 0;
    }

    long Stop(int id) {
        Trace(trace_line::Stop(Engine().frame, id));
        auto it = m_Sounds.find(id);
        if (it == m_Sounds.end()) return -1;
        it->second.playing = false;
        if (m_Open) Mix_HaltChannel(it->second.channel);
        return 0;
    }

    BOOL IsPlaying(int id) {
        auto it = m_Sounds.find(id);
        if (it == m_Sounds.end()) return FALSE;
        Sound& s = it->second;
        if (!s.playing) return FALSE;
        // With the virtual clock or without a device, a sound plays for its length in
        // clock time, so that the answer is the same on every run.
        if (m_Open && !CompatIsVirtualClock() && !Engine().config.headless) {
            // While paused the flag is kept, so a paused sound still counts as playing.
            if (!Mix_Playing(s.channel) && !m_Paused) s.playing = false;
            return s.playing ? TRUE : FALSE;
        }
        // DWORD subtraction stays correct across a timeGetTime wrap. With started 1000 and
        // lengthMs 500, the sound ends at 1500. A looping sound never ends on this path.
        if (!s.loop && timeGetTime() - s.started >= s.lengthMs) s.playing = false;
        return s.playing ? TRUE : FALSE;
    }

    // Pauses or resumes every channel at once; m_Paused tells IsPlaying not to clear flags
    // meanwhile.
    void Active(bool active) {
        if (!m_Open) return;
        m_Paused = !active;
        if (active) {
            Mix_Resume(-1);
        } else {
            Mix_Pause(-1);
        }
    }

private:
    // With a device, a WAV file goes through Mix_LoadWAV_RW's own steps: read (which checks
    // it) and the converter to the mixer's format built here, and the conversion itself, the
    // slow part, queued for the worker threads; any other kind of file goes to Mix_LoadWAV_RW.
    bool Decode(int id, const std::string& entry, const std::vector<uint8_t>& bytes, Sound* s) {
        if (bytes.empty()) {
            LogNote("sound %s: empty", entry.c_str());
            return false;
        }
        // The RWops reads the caller's bytes in place. Every path below hands it on with an
        // instruction to close it, and SDL_LoadWAV_RW copies the samples out, so nothing keeps the
        // vector.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // A file counts as WAV when its first four bytes are "RIFF" or "WAVE".
        const bool wav = bytes.size() >= 4 && (std::memcmp(bytes.data(), "RIFF", 4) == 0 ||
                                               std::memcmp(bytes.data(), "WAVE", 4) == 0);
        if (m_Open && !wav) {
            // The 1 makes the mixer close rw whether or not it decodes.
            s->chunk = Mix_LoadWAV_RW(rw, 1);
            if (!s->chunk) {
                LogNote("sound %s: undecodable: %s", entry.c_str(), Mix_GetError());
                return false;
            }
            s->lengthMs = LengthMs(s->chunk);
            return true;
        }
        if (m_Open) return Convert(id, entry, rw, s);
        // No device: decode all the same, for the check and the length.
        SDL_AudioSpec spec;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        if (!ReadSamples(entry, rw, &spec, &buffer, &length)) return false;
        const double perMs = spec.freq * spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8) / 1000.0;
        // For example, 22050 Hz mono 16-bit gives 44.1 bytes per ms, so 88200 bytes last 2000 ms.
        s->lengthMs = perMs > 0 ? static_cast<DWORD>(length / perMs) : 0;
        SDL_FreeWAV(buffer);
        return true;
    }

    // The samples of the WAV file in `rw` as it stores them (closes `rw`); false, with the
    // note, when it does not read.
    static bool ReadSamples(const std::string& entry, SDL_RWops* rw, SDL_AudioSpec* spec, Uint8** samples,
                            Uint32* length) {
        if (SDL_LoadWAV_RW(rw, 1, spec, samples, length)) return true;
        LogNote("sound %s: undecodable: %s", entry.c_str(), SDL_GetError());
        return false;
    }

    // The samples read from the WAV file in `rw`, to the mixer's format.
    bool Convert(int id, const std::string& entry, SDL_RWops* rw, Sound* s) {
        // The job is shared by the worker task and the completion. Whatever buffer neither hands
        // to Take is freed when the last copy goes.
        auto job = std::make_shared<Conversion>();
        SDL_AudioSpec spec;
        Uint32 length = 0;
        if (!ReadSamples(entry, rw, &spec, &job->read, &length)) return false;
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        // Samples already in the mixer's format skip the queue. std::exchange clears job->read so
        // the job's destructor does not free the buffer Take now owns.
        if (spec.format == format && spec.channels == channels && spec.freq == frequency) {
            Take(s, std::exchange(job->read, nullptr), length);
            return s->chunk != nullptr;
        }
        if (SDL_BuildAudioCVT(&job->cvt, spec.format, spec.channels, spec.freq, format,
                              static_cast<Uint8>(channels), frequency) < 0) {
            LogNote("sound %s: undecodable: %s", entry.c_str(), SDL_GetError());
            return false;
        }
        // Bytes per frame, for example (16 / 8) * 2 = 4 for 16-bit stereo. The mask then rounds
        // the length down to whole frames, so 1003 bytes become 1000.
        const int sampleSize = ((spec.format & 0xFF) / 8) * spec.channels;
        job->cvt.len = static_cast<int>(length & ~static_cast<Uint32>(sampleSize - 1));
        // ReadWav reports success as soon as the job is queued; loaded stays true until the
        // completion finds a failure. The completion looks the sound up again by id and clears the
        // ticket before anything else.
        s->converting =
            DecodeQueue::Main().Add([job] { job->Run(); },
                                    [this, id, entry, job](const char* failure) {
                                        Sound& sound = m_Sounds[id];
                                        sound.converting = 0;
                                        if (!failure && job->cvt.buf) {
                                            // Clearing job->cvt.buf hands the buffer to Take,
                                            // which either keeps it in the sound or frees it, so
                                            // the job's destructor must not.
                                            Uint8* converted = job->cvt.buf;  // the sound's now
                                            job->cvt.buf = nullptr;
                                            Take(&sound, converted, static_cast<Uint32>(job->cvt.len_cvt));
                                            if (!sound.chunk) failure = Mix_GetError();
                                        }
                                        if (sound.chunk) return;
                                        // The failure reported is the queue's own if it gave one,
                                        // else the mixer's error from Take, else the reason Run
                                        // recorded.
                                        if (!failure) failure = job->why.c_str();
                                        LogNote("sound %s: undecodable: %s", entry.c_str(), failure);
                                        sound.loaded = false;
                                    });
        return true;
    }

    // A WAV file's samples on their way to the mixer's format: the samples as read and the
    // converted ones are freed with it unless taken.
    struct Conversion {
        // cvt.len is the input length in whole frames, set by Convert; read holds the samples
        // until Run copies them out.
        SDL_AudioCVT cvt{};
        Uint8* read = nullptr;
        std::string why;  // why the conversion failed

        // Frees whichever buffers are still held, which covers a job that never ran or whose
        // result was not taken.
        ~Conversion() {
            SDL_FreeWAV(read);
            SDL_free(cvt.buf);
        }
        // On a worker thread.
        void Run() {
            // The buffer is len * len_mult bytes, the room SDL_ConvertAudio needs to convert in
            // place.
            cvt.buf = static_cast<Uint8*>(SDL_calloc(1, static_cast<size_t>(cvt.len) * cvt.len_mult));
            if (!cvt.buf) {
                why = "out of memory";
                return;
            }
            std::memcpy(cvt.buf, read, static_cast<size_t>(cvt.len));
            // The read samples are released as soon as they are copied, not when the job is
            // destroyed.
            SDL_FreeWAV(std::exchange(read, nullptr));
            if (SDL_ConvertAudio(&cvt) < 0) {
                why = SDL_GetError();
                // On failure the buffer is freed and cleared, so the completion sees no samples
                // and reports why.
                SDL_free(cvt.buf);
                cvt.buf = nullptr;
            }
        }
    };

    // Samples in the mixer's format become the sound's chunk (freed with it).
    void Take(Sound* s, Uint8* samples, Uint32 length) {
        // Mix_QuickLoad_RAW uses the buffer without copying it, so the buffer must live as long as
        // the chunk. On failure it is freed here, and the caller never owns it afterwards.
        s->chunk = Mix_QuickLoad_RAW(samples, length);
        if (!s->chunk) {
            SDL_free(samples);
            return;
        }
        s->samples = samples;
        s->lengthMs = LengthMs(s->chunk);
    }

    DWORD LengthMs(const Mix_Chunk* chunk) const {
        // For example, 176400 bytes at 176.4 bytes per ms is 1000 ms; with no device spec the
        // length is 0.
        return m_BytesPerMs > 0 ? static_cast<DWORD>(chunk->alen / m_BytesPerMs) : 0;
    }

    void Free(Sound& s) {
        // Waiting first keeps a completion from storing a chunk after this one has been freed.
        DecodeQueue::Main().Wait(s.converting);
        if (s.chunk) Mix_FreeChunk(s.chunk);
        SDL_free(s.samples);
        s.chunk = nullptr;
        s.samples = nullptr;
    }

    void ApplyVolume() {
        // Master and config volume scale together: both at 255 give 255 * 255 * 128 / 65025 = 128;
        // a master of 128 gives 64.
        if (m_Open) Mix_Volume(-1, m_Master * Engine().config.volume * MIX_MAX_VOLUME / (255 * 255));
    }

    std::map<int, Sound> m_Sounds;
    // The number of channels handed out so far, which is also the next channel to hand out.
    int m_NextChannel = 0;
    int m_Master = 255;
    bool m_AudioUp = false;
    bool m_Open = false;
    bool m_Paused = false;
    double m_BytesPerMs = 0;
};

// Neither type holds state; their entry points below only check that the handle exists.
class OggVorbis : public Object {};
class Char : public Object {};

// ---- Text2D -------------------------------------------------------------------------------

namespace {

// The font file at `height`, read through a descriptor of a regular file within a font's bound:
// a FIFO or a device put in its place is refused, not waited on. Null with *why.
TTF_Font* OpenFont(const std::string& path, int height, std::string* why) {
    FILE* stream = CompatOpenRegularStream(path, kCompatFontBound, why);
    if (!stream) return nullptr;
    // With SDL_TRUE the RWops closes the stream itself; only when it cannot be created does the
    // stream need closing here.
    SDL_RWops* source = SDL_RWFromFP(stream, SDL_TRUE);
    if (!source) {
        *why = SDL_GetError();
        std::fclose(stream);
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFontRW(source, 1, height);  // closes the source, opened or not
    if (!font) *why = TTF_GetError();
    return font;
}

}  // namespace

// Registers with its device as a GPU resource, so the device can drop the cached text textures or
// announce that it is gone.
class Font : public Object, public GpuResource {
public:
    // Textures are destroyed while the renderer may still exist, and TTF_Quit pairs only with a
    // TTF_Init that this object made.
    ~Font() override {
        DropGpu();
        if (m_Device) m_Device->Unregister(this);
        if (m_Font) TTF_CloseFont(m_Font);
        if (m_TtfUp) TTF_Quit();
    }

    // Returns 0 even when no font opens; Draw then draws nothing. A later call replaces the open
    // font, and a height of 0 or less becomes 16.
    long Init(Device* device, int height) {
        m_Device = device;
        if (m_Device) m_Device->Register(this);
        if (!m_TtfUp) {
            if (TTF_Init() != 0) {
                LogNote("font: %s", TTF_GetError());
                return 0;
            }
            m_TtfUp = true;
        }
        if (m_Font) TTF_CloseFont(m_Font);
        const std::string& path = FontFile();
        std::string why;
        m_Font = path.empty() ? nullptr : OpenFont(path, height > 0 ? height : 16, &why);
        if (!m_Font && !path.empty())
            LogNote("font %s: cannot be opened (%s); texts are not drawn", path.c_str(), why.c_str());
        return 0;
    }

    long Draw(int x, int y, D3DCOLOR color, const std::string& utf8) {
        // The trace comes before the early returns, so every call is recorded whether or not it
        // draws.
        Trace(trace_line::Text(Engine().frame, x, y, color, utf8));
        if (!m_Font || !m_Device || !m_Device->CanDraw() || utf8.empty()) return 0;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        if (!Rendered(utf8, &texture, &w, &h)) return 0;
        // Text is rendered white, so the color mods tint it. For 0x80FF0000, red mod is 255, green
        // and blue are 0, and alpha is 128.
        SDL_SetTextureColorMod(texture, (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
        SDL_SetTextureAlphaMod(texture, (color >> 24) & 0xFF);
        SDL_Rect dst{x, y, w, h};
        SDL_RenderCopy(m_Device->Renderer(), texture, nullptr, &dst);
        return 0;
    }

    void DropGpu() override {
        for (auto& [text, entry] : m_Cache) SDL_DestroyTexture(entry.texture);
        m_Cache.clear();
    }
    void DeviceGone() override {
        DropGpu();
        // With the device gone, Draw returns early until Init is called again.
        m_Device = nullptr;
    }

private:
    struct Cached {
        SDL_Texture* texture;
        int w;
        int h;
    };
    // When 256 different strings are cached, the whole cache is dropped before the next one is
    // added.
    static constexpr size_t kCacheLimit = 256;

    bool Rendered(const std::string& utf8, SDL_Texture** texture, int* w, int* h) {
        auto it = m_Cache.find(utf8);
        if (it == m_Cache.end()) {
            if (m_Cache.size() >= kCacheLimit) DropGpu();
            SDL_Surface* s =
                TTF_RenderUTF8_Blended_Wrapped(m_Font, utf8.c_str(), SDL_Color{255, 255, 255, 255}, 0);
            if (!s) return false;
            SDL_Texture* t = SDL_CreateTextureFromSurface(m_Device->Renderer(), s);
            // The size is taken before the surface is freed. A failed texture is not cached, so
            // the next call tries again.
            const Cached entry{t, s->w, s->h};
            SDL_FreeSurface(s);
            if (!t) return false;
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            it = m_Cache.emplace(utf8, entry).first;
        }
        *texture = it->second.texture;
        *w = it->second.w;
        *h = it->second.h;
        return true;
    }

    Device* m_Device = nullptr;
    TTF_Font* m_Font = nullptr;
    bool m_TtfUp = false;
    std::unordered_map<std::string, Cached> m_Cache;
};

// ---- Texture ------------------------------------------------------------------------------

class Texture : public Object {
public:
    // The image is cleared first, so a failed read leaves the texture empty rather than holding
    // the last image. The device may be null.
    long Read(const char* path, Device* device) {
        const std::string entry = path ? path : "";
        texture.entry = entry;
        texture.SetImage({}, 0, 0);
        std::vector<uint8_t> bytes;
        bool ok = ReadResource(entry, &bytes);
        if (ok) {
            std::string why;
            int width = 0, height = 0;
            if (CheckImage(bytes.data(), bytes.size(), &width, &height, &why)) {
                texture.SetImage(std::move(bytes), width, height, device);
            } else {
                LogNote("texture %s: %s", entry.c_str(), why.c_str());
                ok = false;
            }
        }
        Trace(trace_line::LoadTexture(Engine().frame, entry, ok));
        return ok ? 0 : -1;
    }

    // Handed out by address through the IDirect3DTexture9 entry point, so it lives exactly as long
    // as this object.
    Texture9 texture;
};

}  // namespace velmaron

using namespace velmaron;

extern "C" {

long VelmaronMusicConstructor(VHANDLE* handle) {
    Construct<Music>(handle);
    return 0;
}

long VelmaronMusicDestructor(VHANDLE* handle) {
    return Destruct(handle);
}

// hwnd and a0 are not used; only masterVolume reaches Init.
long VelmaronMusicInit(VHANDLE h, HWND hwnd, int a0, int masterVolume) {
    Music* m = Find<Music>(h);
    return m ? m->Init(masterVolume) : -1;
}

long VelmaronMusicReadWav(VHANDLE h, int id, const char* path, int loop) {
    Music* m = Find<Music>(h);
    return m ? m->ReadWav(id, path, loop) : -1;
}

long VelmaronMusicEventActive(VHANDLE h, BOOL active) {
    Music* m = Find<Music>(h);
    if (!m) return -1;
    m->Active(active != FALSE);
    return 0;
}

// Does nothing beyond checking the handle.
long VelmaronMusicEventPlayMCI(VHANDLE h, HWND hwnd, WPARAM wParam) {
    return Find<Music>(h) ? 0 : -1;
}

long VelmaronMusicPlayWav(VHANDLE h, int id, int reserved) {
    Music* m = Find<Music>(h);
    return m ? m->Play(id) : -1;
}

long VelmaronMusicStopWav(VHANDLE h, int id) {
    Music* m = Find<Music>(h);
    return m ? m->Stop(id) : -1;
}

BOOL VelmaronMusicIsPlayingWav(VHANDLE h, int id) {
    Music* m = Find<Music>(h);
    return m ? m->IsPlaying(id) : FALSE;
}

long VelmaronOggVorbisConstructor(VHANDLE* handle, int reserved) {
    Construct<OggVorbis>(handle);
    return 0;
}

long VelmaronOggVorbisDestructor(VHANDLE* handle) {
    return Destruct(handle);
}
long VelmaronOggVorbisMove(VHANDLE h) {
    return Find<OggVorbis>(h) ? 0 : -1;
}
long VelmaronOggVorbisEventActive(VHANDLE h, BOOL active) {
    return Find<OggVorbis>(h) ? 0 : -1;
}

long VelmaronCharConstructor(VHANDLE* handle) {
    Construct<Char>(handle);
    return 0;
}

long VelmaronCharDestructor(VHANDLE* handle) {
    return Destruct(handle);
}
long VelmaronCharEventChar(VHANDLE h, WPARAM wParam, LPARAM lParam) {
    return Find<Char>(h) ? 0 : -1;
}
long VelmaronCharEventImeEndComposition(VHANDLE h, HWND hwnd) {
    return Find<Char>(h) ? 0 : -1;
}
long VelmaronCharEventImeNotify(VHANDLE h) {
    return Find<Char>(h) ? 0 : -1;
}

long VelmaronText2DConstructor(VHANDLE* handle) {
    Construct<Font>(handle);
    return 0;
}

long VelmaronText2DDestructor(VHANDLE* handle) {
    return Destruct(handle);
}

long VelmaronText2DInitFont(VHANDLE h, IDirect3DDevice9* device, int height, int a0, const char* faceName) {
    Font* f = Find<Font>(h);
    if (!f) return -1;
    // A device that is not this engine's Device falls back to the engine's own; a0 and faceName
    // are not used.
    Device* d = dynamic_cast<Device*>(device);
    return f->Init(d ? d : Engine().device, height);
}

long VelmaronText2DDrawVaList(VHANDLE h, int x, int y, D3DCOLOR color, const char* format, va_list args) {
    Font* f = Find<Font>(h);
    if (!f || !format) return -1;
    // Output longer than 1023 characters is cut off by vsnprintf, then converted from code page
    // 932 to UTF-8 for the font.
    char buffer[1024];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    return f->Draw(x, y, color, Cp932ToUtf8(buffer));
}

long VelmaronText2DBegin(VHANDLE h, DWORD flags) {
    return Find<Font>(h) ? 0 : -1;
}
long VelmaronText2DEnd(VHANDLE h) {
    return Find<Font>(h) ? 0 : -1;
}

long VelmaronTextureConstructor(VHANDLE* handle) {
    Construct<Texture>(handle);
    return 0;
}

long VelmaronTextureDestructor(VHANDLE* handle) {
    return Destruct(handle);
}

long VelmaronTextureRead(VHANDLE h, IDirect3DDevice9* device, const char* path, int a0) {
    Texture* t = Find<Texture>(h);
    // A device that is not a Device arrives as null.
    return t ? t->Read(path, dynamic_cast<Device*>(device)) : -1;
}

IDirect3DTexture9* VelmaronTextureLPDIRECT3DTEXTURE9(VHANDLE h) {
    Texture* t = Find<Texture>(h);
    return t ? &t->texture : nullptr;
}

}  // extern "C"
