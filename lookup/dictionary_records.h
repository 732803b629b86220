/*
 * Holds one looked-up definition in two shapes: the nested records that mirror the JSON, and the
 * flat DictionaryParameters that the look-up keeps and prints. Each JSON record lists its names
 * and member pointers in json_fields(), and the reader fills the record through that list.
 * DictionaryManager reads a vector of ResultsDefinition, copies three texts of each into a
 * DictionaryParameters and lets the rest go.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/json/json_record.h"

namespace quabon {

// The records of the dictionary service's answer: a JSON array of ResultsDefinition, read with
// names matched regardless of case. Only PartOfSpeech, Text and the first ExampleUses are shown;
// the rest is read so that the whole answer can be.
using platform::json::field;

struct Citation {
    std::string Cite, Source;
    // A new member needs its entry in this tuple as well; without one it keeps its default value
    // whatever the answer holds.
    static constexpr auto json_fields() { return std::make_tuple(field("Cite", &Citation::Cite), field("Source", &Citation::Source)); }
};
struct Label {
    std::string Text, Type;
    static constexpr auto json_fields() { return std::make_tuple(field("Text", &Label::Text), field("Type", &Label::Type)); }
};
// DeserializeJson takes the Text of the first of these and removes its <ex> markers.
struct ExampleUsage {
    std::string Text;
    static constexpr auto json_fields() { return std::make_tuple(field("Text", &ExampleUsage::Text)); }
};
struct Related {
    std::string Label1, RelationshipType, Label2, Label3;
    std::optional<std::vector<std::string>> Words;
    std::string Gram, Label4;
    static constexpr auto json_fields() {
        return std::make_tuple(field("Label1", &Related::Label1), field("RelationshipType", &Related::RelationshipType),
                               field("Label2", &Related::Label2), field("Label3", &Related::Label3),
                               field("Words", &Related::Words), field("Gram", &Related::Gram), field("Label4", &Related::Label4));
    }
};
struct Note {
    std::string NoteType;
    std::optional<std::vector<std::string>> AppliesTo;
    std::string Value;
    // Numbers need the initialiser, since an answer without the name would otherwise leave them
    // indeterminate; strings start empty by themselves.
    int Pos = 0;
    static constexpr auto json_fields() {
        return std::make_tuple(field("NoteType", &Note::NoteType), field("AppliesTo", &Note::AppliesTo),
                               field("Value", &Note::Value), field("Pos", &Note::Pos));
    }
};
struct TextPron {
    std::string Raw;
    int Seq = 0;
    std::string RawType;
    static constexpr auto json_fields() {
        return std::make_tuple(field("Raw", &TextPron::Raw), field("Seq", &TextPron::Seq), field("RawType", &TextPron::RawType));
    }
};

struct ResultsDefinition {
    std::string ExtendedText;
    std::string Text;
    std::string SourceDictionary;
    std::optional<std::vector<Citation>> Citations;
    std::optional<std::vector<Label>> Labels;
    float Score = 0;
    // The list can be missing as well as empty, so both must be tested before front() is called.
    std::optional<std::vector<ExampleUsage>> ExampleUses;
    std::string AttributionUrl;
    std::string SeqString;
    std::string AttributionText;
    std::optional<std::vector<Related>> RelatedWords;
    std::string Sequence;
    // Not used as the storage key: definitions are kept under the word that was requested.
    std::string Word;
    std::optional<std::vector<Note>> Notes;
    std::optional<std::vector<TextPron>> TextProns;
    std::string PartOfSpeech;

    static constexpr auto json_fields() {
        using R = ResultsDefinition;
        // Case is ignored in matching, so "partOfSpeech" in the answer fills PartOfSpeech, and two
        // names here must not differ by case alone.
        return std::make_tuple(field("ExtendedText", &R::ExtendedText), field("Text", &R::Text),
                               field("SourceDictionary", &R::SourceDictionary), field("Citations", &R::Citations),
                               field("Labels", &R::Labels), field("Score", &R::Score), field("ExampleUses", &R::ExampleUses),
                               field("AttributionUrl", &R::AttributionUrl), field("SeqString", &R::SeqString),
                               field("AttributionText", &R::AttributionText), field("RelatedWords", &R::RelatedWords),
                               field("Sequence", &R::Sequence), field("Word", &R::Word), field("Notes", &R::Notes),
                               field("TextProns", &R::TextProns), field("PartOfSpeech", &R::PartOfSpeech));
    }
};

// One shown definition; each text "" when the answer lacks it.
struct DictionaryParameters {
    // The <ex> markers are gone from these texts by now, but other tags may remain until
    // DefinitionsText strips them.
    std::string Speech;
    std::string WordText;
    std::string ExampleUses;
};

}  // namespace quabon
