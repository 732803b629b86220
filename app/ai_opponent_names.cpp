/*
 * Pairs a fixed table of handles with sprites registered in the resources under numbered paths.
 * Number 0 is taken by the sheet, so the handle at array index i goes with path number i + 1:
 * index 0 with 001, index 99 with 100. A flag inside the function lets the registration run once
 * per process.
 */
#include "app/ai_opponent_names.h"

#include <cstdio>
#include <memory>
#include <string>

#include "engine/resources.h"
#include "engine/ui/sprite.h"

namespace quabon {

// A handle's position ties it to its picture, so inserting, removing or reordering entries shifts
// the pairs after that point. The size is fixed at 100: a shorter list still compiles and leaves
// empty views at the end.
const std::array<std::string_view, 100> kAIOpponentNames = {
    "StarHopper",  "NovaFox",     "WordComet",   "LunaQuill",   "OrbitAce",    "PixelMoth",   "QuasarKid",
    "RocketRue",   "NebulaNed",   "AstroPip",    "GalaxyGus",   "CraterCat",   "MeteorMia",   "SolarSam",
    "CosmoKai",    "VegaVee",     "ZenithZed",   "DustyDune",   "OrionOwl",    "PulsarPia",   "CometCody",
    "LexiLander",  "SpellSpark",  "GlyphGhost",  "RuneRover",   "InkyIon",     "VerbVortex",  "NounNomad",
    "LetterLynx",  "SyllaSky",    "MoonMarlo",   "TitanTess",   "EchoEmber",   "PlutoPax",    "MarsMilo",
    "VenusVal",    "JunoJett",    "SaturnSol",   "UranusUma",   "NeptuneNix",  "CeresCove",   "ErisElm",
    "HaloHart",    "AuroraAsh",   "BorealBee",   "CelestCy",    "DeltaDrift",  "EquinoxEve",  "FluxFinn",
    "GammaGale",   "HeliumHue",   "IonIvy",      "JoltJade",    "KelvinKit",   "LumenLeo",    "MagnetMae",
    "NadirNoa",    "OzoneOli",    "PhotonPaz",   "QuarkQuin",   "RadarRio",    "SpectraSky",  "TachyTom",
    "UmbraUli",    "VectorVi",    "WarpWren",    "XenonXia",    "YonderYuri",  "ZephyrZoe",   "AlphaArlo",
    "BetaBex",     "CygnusCole",  "DracoDee",    "LyraLou",     "AquilaAce",   "PegasusPim",  "AndromAnn",
    "CassioCass",  "PerseusPete", "HydraHal",    "PhoenixFay",  "LeoLark",     "TaurusTia",   "GeminiGil",
    "CancerCal",   "VirgoVin",    "LibraLiv",    "ScorpScout",  "SagitSage",   "CapriCap",    "AquaAri",
    "PiscesPip",   "AriesArden",  "SiriusSia",   "RigelRex",    "DenebDot",    "AltairAl",    "SpicaSpy",
    "CapellaCap",  "PolarisPol",
};

void SupplyAIOpponentAvatars() {
    static bool supplied = false;
    if (supplied) return;
    supplied = true;
    // Three-digit names keep the folder's path order the handles' order.
    auto path = [](int index) {
        char number[16];
        // Number 7 becomes "007"; unpadded, "10" would sort before "2".
        std::snprintf(number, sizeof number, "%03d", index);
        return std::string(kAIAvatarsFolder) + "/" + number;
    };
    engine::Resources::Register<ui::Sprite>(path(0), std::make_shared<const ui::Sprite>("AISprite"));
    // Starts at 1 and includes the size itself, because path 0 already holds the sheet.
    for (int i = 1; i <= static_cast<int>(kAIOpponentNames.size()); ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "AiAvatar%03d", i);
        engine::Resources::Register<ui::Sprite>(path(i), std::make_shared<const ui::Sprite>(std::string(name)));
    }
}

}  // namespace quabon
