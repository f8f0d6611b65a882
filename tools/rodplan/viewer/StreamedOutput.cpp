/*
 * Writes a plan's output by reading its file in passes, one pattern at a time, instead of loading
 * the plan whole. The first pass checks and tallies the patterns, a second compares them where the
 * groups need it, and the writing reads the file again whenever it asks for the rows. A plan that
 * does not read or check sound yields an empty result and nothing is written.
 */
#include "StreamedOutput.h"

#include <RodDisplay/plan/PlanCheck.h>
#include <RodDisplay/plan/PlanGroups.h>
#include <RodDisplay/planfigure/PlanOutput.h>
#include <RodDisplay/planfigure/PlanParts.h>
#include <RodDisplay/planfile/PlanFile.h>
#include <RodDisplay/widgets/EdgeGuard.h>

#include <QGuiApplication>

#include <memory>
#include <new>

namespace RodPlan {

namespace {

using namespace RodDisplay;

// What the first pass gathers of a plan's patterns.
struct FirstPass {
  bool sound = true;
  PlanCheck check;
  SummaryTally summary;
  PartColors colors;
  PartsListTally parts;
  StreamedGroups groups;

  // The check goes first, so the tallies see only patterns that passed it; after the first finding
  // the rest are skipped, as ReadStreamed gives up the plan anyway.
  void add(const CutPlan& plan, size_t index, const PlanPattern& pattern) {
    if (!sound) return;
    check.pattern(plan, index, pattern);
    if (!check.clean()) {
      sound = false;
      return;
    }
    summary.add(plan, pattern);
    colors.add(pattern);
    parts.add(index, pattern);
    groups.note(pattern);
  }
};

// The plan without its patterns, and its totals and groups, when it reads and checks sound.
struct StreamedPlanFile {
  CutPlan plan;
  std::shared_ptr<const PlanTotals> totals;
  StreamedGroups groups;
};

std::optional<StreamedPlanFile> ReadStreamed(const QString& path) {
  FirstPass pass;
  PlanReadOptions first;
  first.pattern = [&](const CutPlan& plan, size_t index, size_t, PlanPattern&& pattern) {
    pass.add(plan, index, pattern);
  };
  std::optional<StreamedPlan> read = StreamPlanFile(path, first);
  if (!read || !pass.sound || !pass.check.finish(read->plan, read->patterns).empty())
    return std::nullopt;
  if (pass.groups.needsComparing()) {
    PlanReadOptions second;
    second.pattern = [&](const CutPlan&, size_t index, size_t, PlanPattern&& pattern) {
      pass.groups.compare(index, pattern);
    };
    if (!StreamPlanFile(path, second)) return std::nullopt;
  }
  // Refers into read, so the totals must be built before the plan is moved out below.
  const CutPlan& plan = read->plan;
  auto totals =
      std::make_shared<const PlanTotals>(pass.summary.summary(plan.stocks.size()),
                                         std::move(pass.colors), pass.parts.finish(plan.ordered));
  return StreamedPlanFile{std::move(read->plan), std::move(totals), std::move(pass.groups)};
}

} // namespace

StreamedOutput WriteStreamedOutput(const PlanCommand& command) {
  std::optional<StreamedPlanFile> streamed;
  try {
    streamed = ReadStreamed(command.plan);
  } catch (const Exception&) {
    // Read whole, the plan says what is wrong with it.
  } catch (const std::bad_alloc&) {
  }
  if (!streamed) return {};
  // A null title keeps the plan's own; an empty one that is not null replaces it.
  if (!command.title.isNull()) streamed->plan.title = command.title.toStdString();
  const StreamedGroups& groups = streamed->groups;
  const QString& path = command.plan;
  const std::string what = "Cannot write " + command.output.toStdString();
  // The count is given ahead of the rows. The callback refers to the locals groups, path and what,
  // so rows must not be used after this function returns.
  PlanRows rows{static_cast<int64_t>(groups.count()),
                [&](const std::function<void(const PatternGroup&)>& visit) {
                  PlanReadOptions again;
                  again.pattern = [&](const CutPlan&, size_t index, size_t, PlanPattern&& pattern) {
                    if (const std::optional<PatternGroup> group = groups.groupAt(index, pattern))
                      visit(*group);
                  };
                  // The file read well before, so a failure now means it changed; the callback
                  // returns nothing, which leaves an exception to end the writing.
                  if (!StreamPlanFile(path, again))
                    throw Exception(what + ": the plan file changed while it was read");
                }};
  PlanSaveOptions options;
  options.pngScale = command.scale;
  return {true, Guarded([&] {
            WritePlan(streamed->plan, streamed->totals, rows, command.output,
                      QGuiApplication::font(), options);
          })};
}

} // namespace RodPlan
