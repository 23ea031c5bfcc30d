/*
 * Binds the script's sound_effect_ functions to the effect parameters of a sample. Each handler
 * builds a parameter set from its real arguments: argument 0 names the sample, and the rest fill
 * the struct's fields in order. setParams then hands the set, through EditEffect, to the sample's
 * first effect of that kind, whose set method accepts or refuses it. Chorus and flanger share one
 * argument layout and one effect class, and differ only in their effect bit.
 */
#include "sound/SoundArguments.h"
#include "sound/SoundFamilies.h"

namespace tessaly::sound {

namespace {

float f(const script::Call& call, int i) { return static_cast<float>(realArg(call, i)); }
std::int32_t i32(const script::Call& call, int i) { return script::toInt32(realArg(call, i)); }

// Sets the parameters of the first effect of that kind on the sound's sample; a set with a value
// out of range changes nothing.
template <class E, class P>
void setParams(script::Call& call, EffectBit kind, const P& params) {
  // A negative sample from sampleArg makes the call do nothing.
  const std::int32_t sample = sampleArg(call);
  // The cast to E relies on the effect with bit kind being of class E, as makeEffect builds it.
  // set's result is discarded, so a script gets no sign that a set was refused.
  if (sample >= 0) soundsOf(call).samples.EditEffect(sample, kind, [&](Effect& e) { static_cast<E&>(e).set(params); });
}

ModulationParams modulation(const script::Call& call) {
  // Arguments fill wetDry, depth, feedback, frequency, wave, delay and phase in that order; wave
  // and phase are taken as integers.
  return {f(call, 1), f(call, 2), f(call, 3), f(call, 4), i32(call, 5), f(call, 6), i32(call, 7)};
}

void chorus(script::Call& call, script::RValue&) { setParams<ModulatedDelay>(call, kChorus, modulation(call)); }
void flanger(script::Call& call, script::RValue&) { setParams<ModulatedDelay>(call, kFlanger, modulation(call)); }
void echo(script::Call& call, script::RValue&) {
  setParams<Echo>(call, kEcho, EchoParams{f(call, 1), f(call, 2), f(call, 3), f(call, 4), i32(call, 5)});
}
void gargle(script::Call& call, script::RValue&) {
  setParams<Gargle>(call, kGargle, GargleParams{i32(call, 1), i32(call, 2)});
}
void reverb(script::Call& call, script::RValue&) {
  setParams<Reverb>(call, kReverb, ReverbParams{f(call, 1), f(call, 2), f(call, 3), f(call, 4)});
}
void compressor(script::Call& call, script::RValue&) {
  setParams<Compressor>(call, kCompressor,
                        CompressorParams{f(call, 1), f(call, 2), f(call, 3), f(call, 4), f(call, 5), f(call, 6)});
}
void equalizer(script::Call& call, script::RValue&) {
  setParams<Equalizer>(call, kEqualizer, EqualizerParams{f(call, 1), f(call, 2), f(call, 3)});
}

// Each argument count is the struct's field count plus one for the sample; for example, EchoParams
// has five fields, so echo takes 6.
constexpr script::FunctionSpec kFunctions[] = {
    {"sound_effect_chorus", chorus, 8},
    {"sound_effect_echo", echo, 6},
    {"sound_effect_flanger", flanger, 8},
    {"sound_effect_gargle", gargle, 3},
    {"sound_effect_reverb", reverb, 5},
    {"sound_effect_compressor", compressor, 7},
    {"sound_effect_equalizer", equalizer, 4},
};

}  // namespace

std::span<const script::FunctionSpec> effectFunctions() { return kFunctions; }

}  // namespace tessaly::sound
