# Read by CTest after the discovered tests: the whole-game days run takes minutes under the
# sanitizers, so it is labelled and that pass leaves it out (its first stage runs there in the
# other whole-game run).
set_tests_properties("WholeGame.FromAFreshFolderThroughDaysTwoToSix" PROPERTIES LABELS "long-run")
