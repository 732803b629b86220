#include "app/ai_opponent_names.h"

namespace quabon {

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

}  // namespace quabon
