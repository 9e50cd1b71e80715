#pragma once
// The OpenAL side of the audio server; only the audio sources include this.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include <vector>

#include "engine/audio/AudioServer.h"

namespace gf {

struct AudioServer::Backend {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool efx = false;
    LPALGENFILTERS gen_filters = nullptr;
    LPALDELETEFILTERS delete_filters = nullptr;
    LPALFILTERI filteri = nullptr;
    LPALFILTERF filterf = nullptr;
    // One direct filter per bus (0 when EFX is missing), set on every source of the bus.
    std::vector<ALuint> bus_filters;
    std::vector<ALuint> buffers;

    // The OpenAL buffer of a sound, made on first use; 0 on failure.
    ALuint buffer_for(SoundData& d);
    // Sets a bus's filter from its gains.
    void update_filter(int bus, const FilterGains& g, bool any_effect);
};

}  // namespace gf
