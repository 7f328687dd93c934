# Brand, mode and the settings of the build.
#
# Secrets (the service's application identifier and the RSA keys)
# are never committed. They come from -D options, from environment variables of the same
# name, or from an uncommitted file named by QV_SETTINGS_FILE (default: build-settings.cmake
# at the top of the source tree). A build without them still builds; the features that need
# a missing secret report that it is not configured.

set(QV_SETTINGS_FILE "${CMAKE_SOURCE_DIR}/build-settings.cmake" CACHE FILEPATH "Uncommitted file with build secrets")
if(EXISTS "${QV_SETTINGS_FILE}")
  include("${QV_SETTINGS_FILE}")
endif()

function(qv_setting name default doc)
  if(DEFINED ${name})
    set(value "${${name}}")
  elseif(DEFINED ENV{${name}})
    set(value "$ENV{${name}}")
  else()
    set(value "${default}")
  endif()
  set(${name} "${value}" CACHE STRING "${doc}")
endfunction()

qv_setting(QV_BRAND "Quorventa" "Brand of this build: Quorventa or Druma")
set_property(CACHE QV_BRAND PROPERTY STRINGS Quorventa Druma)
if(NOT QV_BRAND STREQUAL "Quorventa" AND NOT QV_BRAND STREQUAL "Druma")
  message(FATAL_ERROR "QV_BRAND must be Quorventa or Druma, not '${QV_BRAND}'")
endif()
qv_setting(QV_RELEASE "ON" "Release mode: loggers silent, release service values")
qv_setting(QV_APP_STORE "OFF" "Build distributed through the app store")
qv_setting(QV_APP_STORE_URL "" "Store page of the brand's application, in the store's link scheme (store builds only)")

qv_setting(QV_BASE_URL "https://api.quorventa.example/" "Base address of the service")
qv_setting(QV_LEGAL_BASE_URL_QUORVENTA "https://legal.quorventa.example/" "Base address of the first brand's legal pages")
qv_setting(QV_LEGAL_BASE_URL_DRUMA "https://legal.druma.example/" "Base address of the second brand's legal pages")

# The backup archives' one-character password marks the archive format rather than keeping a
# secret, so every build has it: archives written by one build open in every other. An empty
# value (a build folder configured before the default existed) takes the default too.
qv_setting(QV_BACKUP_PASSWORD "q" "One-character password of the backup archives")
if(QV_BACKUP_PASSWORD STREQUAL "")
  set(QV_BACKUP_PASSWORD "q" CACHE STRING "One-character password of the backup archives" FORCE)
endif()
string(LENGTH "${QV_BACKUP_PASSWORD}" backup_password_length)
if(NOT backup_password_length EQUAL 1)
  message(FATAL_ERROR "QV_BACKUP_PASSWORD must be one character, not '${QV_BACKUP_PASSWORD}'")
endif()

# Secrets: empty unless supplied.
qv_setting(QV_APP_ID "" "The service's application identifier")
qv_setting(QV_APP_PRIVATE_KEY_FILE "" "PEM file of the application's RSA private key")
qv_setting(QV_SERVICE_PUBLIC_KEY_FILE "" "PEM file of the service's RSA public key")

# Sign-in providers, one setting per brand; each brand's values get only its own settings.
# Hosts are addresses with their scheme ("https://host"); an empty service host means the
# service's base address.
set(QV_OAUTH_SETTINGS
  QV_OAUTH_APPLE_CLIENT_ID QV_OAUTH_APPLE_CLIENT_SECRET
  QV_OAUTH_FACEBOOK_CLIENT_ID QV_OAUTH_FACEBOOK_CLIENT_SECRET
  QV_OAUTH_AMAZON_CLIENT_ID QV_OAUTH_AMAZON_CLIENT_SECRET
  QV_OAUTH_APPLE_HOST QV_OAUTH_FACEBOOK_DIALOG_HOST QV_OAUTH_FACEBOOK_GRAPH_HOST
  QV_OAUTH_AMAZON_AUTH_HOST QV_OAUTH_AMAZON_TOKEN_HOST QV_OAUTH_SERVICE_HOST)
foreach(setting ${QV_OAUTH_SETTINGS})
  qv_setting(${setting}_QUORVENTA "" "Sign-in provider setting of the first brand")
  qv_setting(${setting}_DRUMA "" "Sign-in provider setting of the second brand")
endforeach()

foreach(flag QV_RELEASE QV_APP_STORE)
  if(${flag})
    set(${flag}_CPP true)
  else()
    set(${flag}_CPP false)
  endif()
endforeach()

# The other brand: the tests of brand-dependent behaviour run with its values as well.
if(QV_BRAND STREQUAL "Quorventa")
  set(QV_OTHER_BRAND Druma)
else()
  set(QV_OTHER_BRAND Quorventa)
endif()

function(qv_read_pem var file)
  set(text "")
  if(file AND EXISTS "${file}")
    file(READ "${file}" text)
  endif()
  set(${var} "${text}" PARENT_SCOPE)
endfunction()
qv_read_pem(QV_APP_PRIVATE_KEY_PEM "${QV_APP_PRIVATE_KEY_FILE}")
qv_read_pem(QV_SERVICE_PUBLIC_KEY_PEM "${QV_SERVICE_PUBLIC_KEY_FILE}")

include(TargetGraph)

# Links one brand's values (app/env) into every program, shared library and plug-in that uses
# them: the build's brand, or the one its QV_BRAND_VALUES property names. Runs once at the end
# of the top CMakeLists, over every target.
function(qv_link_brand_values)
  qv_collect_targets(${CMAKE_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    qv_target_links(${target} app_env uses)
    if(NOT uses)
      continue()
    endif()
    get_target_property(brand ${target} QV_BRAND_VALUES)
    if(NOT brand)
      set(brand ${QV_BRAND})
    endif()
    string(TOLOWER "${brand}" lower)
    target_link_libraries(${target} PRIVATE app_brand_${lower})
  endforeach()
endfunction()
