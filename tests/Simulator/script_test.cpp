/*
 * Checks how a touch script's text becomes a list of timed events, or one error and no events.
 * Most tests hand text to ParseScript together with a name that is used only as the prefix of
 * error messages, so no such file has to exist. Parsing carries state from line to line: the time
 * of the last event and the set of contacts that are down, which a caller may seed. The last test
 * goes through LoadScript and real paths to check what is refused before any line is parsed.
 */
#include <gtest/gtest.h>

#include "script.h"

TEST(Script, ReadsEveryCommand) {
  const ParsedScript script = ParseScript("# a tap and a button\n"
                                          "\n"
                                          "0.5 down 3 240 136\n"
                                          "0.6 move 3 250 130   # drag\n"
                                          "0.700 up 3\n"
                                          "2 button press\n"
                                          "2.1 button release\n"
                                          "3 screenshot shots/a.png\n"
                                          "4 nak 0.25\n",
                                          "tap.txt");
  ASSERT_EQ(script.error, "");
  // Nine lines give seven events, as the comment line and the blank one yield none. The assertion
  // also guards the fixed indexes below.
  ASSERT_EQ(script.events.size(), 7u);

  const ScriptEvent& down = script.events[0];
  EXPECT_EQ(down.atMs, 500u);
  EXPECT_EQ(down.kind, ScriptEvent::Down);
  EXPECT_EQ(down.id, 3);
  EXPECT_EQ(down.x, 240);
  EXPECT_EQ(down.y, 136);
  EXPECT_EQ(script.events[1].kind, ScriptEvent::Move);
  EXPECT_EQ(script.events[1].y, 130);
  EXPECT_EQ(script.events[2].kind, ScriptEvent::Up);
  EXPECT_EQ(script.events[2].atMs, 700u);
  EXPECT_EQ(script.events[3].kind, ScriptEvent::ButtonPress);
  EXPECT_EQ(script.events[4].kind, ScriptEvent::ButtonRelease);
  EXPECT_EQ(script.events[5].kind, ScriptEvent::Screenshot);
  EXPECT_EQ(script.events[5].atMs, 3000u);
  EXPECT_EQ(script.events[5].file, "shots/a.png");
  EXPECT_EQ(script.events[6].kind, ScriptEvent::Nak);
  EXPECT_EQ(script.events[6].atMs, 4000u);
  // The length of a nak is kept apart from its start: "4 nak 0.25" starts at 4000 ms and lasts 250
  // ms.
  EXPECT_EQ(script.events[6].forMs, 250u);
}

TEST(Script, BadLinesAreNamedByFileAndLine) {
  struct Case {
    const char* line;
    const char* error;
  };
  // The numbers 16, 480 and 272 are each one past the largest allowed value. "+3" and "5x" show
  // that a number must be digits from end to end, and the escape sequence that control bytes are
  // spelled out as \x1B and \x07 in the message, not passed on raw.
  const Case cases[] = {
      {"soon down 0 1 1", "expected a time in seconds, got \"soon\""},
      {"1.0", "missing command after the time"},
      {"1.0 tap 0 1 1", "unknown command \"tap\""},
      {"1.0 down 0 1", "missing y"},
      {"1.0 down 16 1 1", "bad contact id \"16\" (0..15)"},
      {"1.0 down +3 1 1", "bad contact id \"+3\" (0..15)"},
      {"1.0 move 0 -5 1", "bad x \"-5\" (0..479: the panel is 480 x 272)"},
      {"1.0 move 0 5x 1", "bad x \"5x\" (0..479: the panel is 480 x 272)"},
      {"1.0 down 1 480 0", "bad x \"480\" (0..479: the panel is 480 x 272)"},
      {"1.0 down 1 0 272", "bad y \"272\" (0..271: the panel is 480 x 272)"},
      {"1.0 up 1", "up of contact 1, which is not down"},
      {"1.0 move 2 5 5", "move of contact 2, which is not down"},
      {"1.0 tap\x1b]0;owned\x07", "unknown command \"tap\\x1B]0;owned\\x07\""},
      {"1.0 up", "missing contact id"},
      {"1.0 up 0 7", "unexpected \"7\" at the end of the line"},
      {"1.0 button push", "expected \"press\" or \"release\" after \"button\""},
      {"1.0 screenshot", "missing file name after \"screenshot\""},
      {"1.0 screenshot a.png b.png", "unexpected \"b.png\" at the end of the line"},
      {"1.0 nak", "missing seconds after \"nak\""},
      {"1.0 nak 0", "bad seconds after \"nak\" \"0\" (a positive number of seconds)"},
      {"1.0 nak -1", "bad seconds after \"nak\" \"-1\" (a positive number of seconds)"},
      {"1.0 nak 1 2", "unexpected \"2\" at the end of the line"},
  };
  for (const Case& c : cases) {
    // The blank second line still counts, which puts the bad line at 3. The first line holds
    // contact 0 down, so "move 0 -5 1" fails for its x and not for a contact that is not down.
    const ParsedScript script =
        ParseScript(std::string("0 down 0 1 1\n\n") + c.line + "\n", "s.txt");
    EXPECT_EQ(script.error, std::string("s.txt:3: ") + c.error) << c.line;
    EXPECT_TRUE(script.events.empty());
  }
}

// A contact lifted is down no more; times may repeat but not go back.
TEST(Script, EventsFollowOneAnother) {
  EXPECT_EQ(ParseScript("1 down 0 1 1\n1 up 0\n2 down 0 3 3\n2 up 0\n", "s.txt")
                .events.size(),
            4u);
  EXPECT_EQ(ParseScript("1 down 0 1 1\n1 up 0\n2 move 0 3 3\n", "s.txt").error,
            "s.txt:3: move of contact 0, which is not down");
  // The message names the line of the previous event, 1, and not the comment line between the two.
  EXPECT_EQ(ParseScript("1 down 0 1 1\n# late\n0.5 up 0\n", "s.txt").error,
            "s.txt:3: time 0.5 s comes before line 1's 1 s: times must not go back");
}

// A script that goes on from another may move and lift the contacts that
// one left down, and only those.
TEST(Script, GoesOnWithContactsAlreadyDown) {
  // The third argument lists the contacts that are down at the start, so a move may be the very
  // first event.
  EXPECT_EQ(ParseScript("1 move 3 5 5\n2 up 3\n", "s.txt", {3}).events.size(),
            2u);
  EXPECT_EQ(ParseScript("1 move 2 5 5\n", "s.txt", {3}).error,
            "s.txt:1: move of contact 2, which is not down");
}

TEST(Script, FilesThatAreNoScripts) {
  EXPECT_EQ(LoadScript("/nonexistent/input.txt").error,
            "/nonexistent/input.txt: cannot open the script");
  EXPECT_EQ(LoadScript("/").error, "/: is a folder, not a script");
  // This device never ends, so the load has to stop at the limit and cannot read to the end first.
  EXPECT_EQ(LoadScript("/dev/zero").error,
            "/dev/zero: larger than 1 MiB; a script holds at most 1 MiB");
}
