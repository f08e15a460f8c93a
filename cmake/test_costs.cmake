# Read by ctest, after a test program's cases are listed (RIDGELINE_LISTED_TESTS): the cases
# known to take long get a COST. ctest starts costly cases first, but it learns the costs only
# from earlier runs in the same build folder; a fresh CI machine has none, so without this a
# long case listed late starts last and one core idles while it runs on alone.
# Figures are seconds under the sanitizers on two cores; only their order matters. A name is
# the start of the case's ctest name, so it covers every parameter of a parameterised case.
set(_ridgeline_costs
  "Screens/TextFitTest.=18"
  "GarageFlowTest.=13"
  "LevelFlowTest.=11"
  "LevelBackdropSaveTest.=8"
  "PopupKeysTest.=7"
  "FirstRunTest.=6"
  "RunFlowTest.=5"
  "InputScriptTest.=5"
  "LevelMusicTest.=5"
  "AutopilotRunTest.=5"
  "LandingShakeTest.=5"
  "AdsFlowTest.=4"
  "SoundbankTest.=4"
  "SaveFolderNoticeTest.=4"
)
foreach(_test IN LISTS RIDGELINE_LISTED_TESTS)
  foreach(_entry IN LISTS _ridgeline_costs)
    string(FIND "${_entry}" "=" _eq REVERSE)
    string(SUBSTRING "${_entry}" 0 ${_eq} _prefix)
    string(FIND "${_test}" "${_prefix}" _at)
    if(_at EQUAL 0)
      math(EXPR _eq "${_eq} + 1")
      string(SUBSTRING "${_entry}" ${_eq} -1 _cost)
      set_tests_properties("${_test}" PROPERTIES COST ${_cost})
      break()
    endif()
  endforeach()
endforeach()
