/*
 * Turns a cycle's top-ten place and the kind of play into the Verdict the end-game dialog shows: a
 * class, a sound, four text lines with sizes and colours, an animation with its still frame, a
 * medal, a club emblem and whether the account picture appears.
 */
#include "records/verdict.h"

#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

// Colours as 0xRRGGBB, read by the dialog through QColor::fromRgb.
constexpr std::uint32_t kPurple = 0x800080, kMaroon = 0x800000, kNavy = 0x000080, kGreen = 0x008000,
                        kBlack = 0x000000;

VerdictLine Line(int row, std::string suffix, int points, std::uint32_t colour) {
  VerdictLine line;
  line.Row = row;
  line.Suffix = std::move(suffix);
  line.Points = points;
  line.Colour = colour;
  return line;
}

}  // namespace

// Place 1 is Best, places 2 to 10 are Good, and every other value (0, negative or above 10) is Bad
// whatever the play.
VerdictClass VerdictClassOf(int topTenPlace, VerdictPlay play) {
  if (topTenPlace == 1) return VerdictClass::Best;
  if (topTenPlace >= 2 && topTenPlace <= 10) return VerdictClass::Good;
  (void)play;  // rated play reports places above 10; those are bad as no place is
  return VerdictClass::Bad;
}

Verdict MakeVerdict(int topTenPlace, long long cycleResult, VerdictPlay play) {
  Verdict v;
  v.Class = VerdictClassOf(topTenPlace, play);
  const std::string result = std::to_string(cycleResult);
  switch (v.Class) {
    case VerdictClass::Best: {
      v.Sound = "WFiBest";
      // The title line depends on the kind of play; any other play gets rows::kNone.
      const int title = play == VerdictPlay::LocalNotLoggedIn ? rows::kMasterOfTheOrder
                        : play == VerdictPlay::Network        ? rows::kBachelorOfTheOrder
                        : play == VerdictPlay::Rated          ? rows::kVicePresidentOfTheOrder
                                                              : rows::kNone;
      v.Lines = {Line(rows::kCongratulations, "", 32, kPurple),
                 Line(rows::kResultTheBest, "", 28, kBlack),
                 Line(rows::kResultLabel, result, 28, kGreen), Line(title, "", 22, kPurple)};
      v.Animation = "GEndBest";
      // The one-based frame where the animation halts, since Loops is false.
      v.StillFrame = 25;
      v.Loops = false;
      break;
    }
    case VerdictClass::Good:
      v.Sound = "WFiGood";
      v.Lines = {
          Line(rows::kCongratulations, "", 32, kMaroon), Line(rows::kGoodResult, "", 28, kBlack),
          Line(rows::kResultLabel, result, 28, kGreen), Line(rows::kHitTopTen, "", 22, kMaroon)};
      v.Animation = "GEndGood";
      v.StillFrame = 24;
      v.Loops = false;
      break;
    // Bad sets no Sound, Animation, StillFrame or Loops, leaving those at the Verdict's defaults.
    case VerdictClass::Bad:
      v.Lines = {Line(rows::kOurRegrets, "", 32, kNavy),
                 Line(rows::kResultKeepsToWishBest, "", 20, kBlack),
                 Line(rows::kResultLabel, result, 28, kGreen),
                 Line(rows::kNotHitTopTen, "", 20, kNavy)};
      // The place is told only when there is one to tell (rated play beyond the ten).
      if (topTenPlace > 10) {
        v.Lines[2].Suffix = result + " ; ";
        v.Lines[2].SecondRow = rows::kPlaceLabel;
        v.Lines[2].SecondSuffix = std::to_string(topTenPlace);
      }
      break;
  }
  // Only places 1 to 10 get a medal, whose number picks the place picture.
  if (topTenPlace >= 1 && topTenPlace <= 10) v.Medal = topTenPlace;
  // Any other play gets a null emblem, which the dialog skips.
  v.ClubEmblem = play == VerdictPlay::LocalNotLoggedIn ? "GClubF"
                 : play == VerdictPlay::Network        ? "GClubG"
                 : play == VerdictPlay::Rated          ? "GClubB"
                                                       : nullptr;
  // The account picture is drawn only for rated play.
  v.AccountPicture = play == VerdictPlay::Rated;
  return v;
}

}  // namespace tarnel
