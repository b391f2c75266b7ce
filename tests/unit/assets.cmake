# The asset tests' fixture table, built by the same tool as the real one from
# tests/fixtures/dist, and where the tests find the folders behind the tables.
# Defines ASSET_TEST_LIBS for the unit test binary to link.
get_filename_component(ASSET_FIXTURE_DIST "${CMAKE_CURRENT_LIST_DIR}/../fixtures/dist" ABSOLUTE)
korvel_embed_assets(asset_fixture_table
  DIST "${ASSET_FIXTURE_DIST}"
  FUNCTION korvel_test::fixture_asset_table)

add_library(asset_test_settings INTERFACE)
target_compile_definitions(asset_test_settings INTERFACE
  KORVEL_FIXTURE_DIST="${ASSET_FIXTURE_DIST}")
set(ASSET_TEST_LIBS asset_fixture_table asset_test_settings)

# The real table is checked against its folder too when the front end is built.
if(EXISTS "${KORVEL_WEB_DIST}/index.html")
  target_compile_definitions(asset_test_settings INTERFACE
    KORVEL_WEB_DIST_DIR="${KORVEL_WEB_DIST}")
  list(APPEND ASSET_TEST_LIBS korvel_assets)
endif()
