# Read by CTest after the discovered tests: the whole-game days runs take minutes under the
# sanitizers, so they are labelled and that pass leaves them out (their first stage runs there in
# the other whole-game run).
set_tests_properties("WholeGame.FromAFreshFolderThroughDaysTwoToSix"
  "ServerDays.FromAFreshFolderThroughDaysTwoToSixWithTheVideosWatched" PROPERTIES LABELS "long-run")
