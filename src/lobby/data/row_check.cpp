/*
 * Runs the content check of the tables in three stages: the syntax of each source file, a load of
 * all of them joined, and then the rows themselves. A new fault in one stage stops the next,
 * because the row stage compares loaded rows with their parsed source. For each row CheckFile
 * makes a RowCheck whose callback adds the file, line and key to a fault; CheckRow uses it for
 * columns and links, then hands it to the row's own Check.
 */
#include "lobby/data/row_check.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/json.h"
#include "economy/data_load.h"
#include "engine/content/content_check.h"
#include "engine/content/content_files.h"
#include "engine/localization/localization.h"
#include "engine/render/sprite_atlas.h"
#include "lobby/data/data_item.h"

namespace GameData {
namespace {

const ContentCheck Tables{"tables", CheckSources};

/// Follows every `Link`, alone or in a list.
void CheckLinks(FieldRef value, RowCheck& check) {
  if (value.Kind() == FieldKind::List) {
    value.TypeAs<SequenceFieldType>().ForEach(value.data, [&](FieldRef item) { CheckLinks(item, check); });
  } else if (dynamic_cast<const LinkFieldType*>(value.type)) {
    check.Key(value.As<AnyLink>().Schema, value.As<AnyLink>().Key);
  }
}

void CheckRow(const Row& row, const JsonValue& source, RowCheck& check) {
  const Fields columns(FieldRefOf(row));
  // Walks the source, as only that shows a misspelt column. Key belongs to the row itself, not to
  // the columns that Describe lists.
  for (const auto& member : source.items()) {
    check.Require(member.key() == "Key" || columns.Find(member.key()), "unknown column " + member.key());
  }
  for (const FieldInfo& column : columns) CheckLinks(column.value, check);
  row.Check(check);
}

/// The line on which each row names its key.
std::vector<int> LinesOfRows(std::string_view text) {
  // Matches the text exactly, with no space before the colon. If "Key": stands on the second and
  // third lines of a file, the result is 2 and 3.
  std::vector<int> lines;
  int line = 1;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\n') ++line;
    if (text.substr(at).starts_with("\"Key\":")) lines.push_back(line);
  }
  return lines;
}

void CheckFile(const std::string& file, ContentReport& report) {
  const std::string schema = DataLoad::SchemaOf(file);
  if (!Untyped::Make(schema)) return report.Fault(file, 0, "no kind of row is called " + schema);

  const std::string text = ContentFiles::Read(file);
  const JsonValue sources = ParseJson(text);
  const std::vector<int> lines = LinesOfRows(text);
  // Pairs the nth loaded row with the nth source object and the nth key line, so the load must
  // keep the order of the file. The line is looked up before index moves on.
  size_t index = 0;
  for (const auto& row : Untyped::All(schema)) {
    const int line = index < lines.size() ? lines[index] : 0;
    RowCheck check([&](std::string_view fault) { report.Fault(file, line, Format("{0}: {1}", row->Key, fault)); });
    CheckRow(*row, sources.at(index++), check);
  }
}

}  // namespace

void RowCheck::Require(bool holds, std::string_view otherwise) {
  if (!holds) _fault(otherwise);
}

void RowCheck::Key(std::string_view schema, std::string_view key) {
  Require(key.empty() || Untyped::Find(schema, key), Format("no {0} row has the key {1}", schema, key));
}

void RowCheck::Item(std::string_view name) {
  Require(name.empty() || DataItem::FindDataByName(name), Format("unknown item {0}", name));
}

void RowCheck::Items(const std::vector<std::string>& names) {
  for (const std::string& name : names) Item(name);
}

void RowCheck::WeightedItems(const std::vector<std::string>& names, const std::vector<int>& weights) {
  Items(names);
  // Two items with weights 0 and 5 pass both tests; with 0 and 0 there is no chance, and with a
  // single 5 the numbers differ.
  Require(names.size() == weights.size(), "each item needs one weight");
  Require(names.empty() || std::ranges::any_of(weights, [](int weight) { return weight > 0; }), "no item has a chance");
}

void RowCheck::Date(int date) {
  // 0 becomes the text "0", which is no yyyyMMdd date, so a caller with an optional date must skip
  // 0 itself.
  Require(DateTime::TryParseExact(std::to_string(date), "yyyyMMdd").has_value(), Format("bad date {0}", date));
}

void RowCheck::Term(std::string_view key) {
  Require(key.empty() || Localization::Has(key), Format("unknown term {0}", key));
}

void RowCheck::Icon(std::string_view atlas, std::string_view name) {
  Require(name.empty() || SpriteAtlas::Find(atlas).GetSprite(name), Format("{0} has no icon {1}", atlas, name));
}

void CheckSources(ContentReport& report) {
  const std::vector<std::string> files = DataLoad::SourceFiles();
  // The report may already hold faults of other checks, so only an increase counts.
  const size_t faultsBefore = report.Faults().size();
  // One by one first, so that a syntax error names its file and line.
  for (const std::string& file : files) report.Check(file, [&] { ParseJson(ContentFiles::Read(file)); });
  if (report.Faults().size() == faultsBefore) report.Check("tables", [] { Load(DataLoad::JoinSources()); });
  if (report.Faults().size() != faultsBefore) return;
  for (const std::string& file : files) report.Check(file, [&] { CheckFile(file, report); });
}

}  // namespace GameData
