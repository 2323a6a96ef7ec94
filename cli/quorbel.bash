# bash completion for quorbel. The calculations, options and colour names come from the
# program itself (`quorbel list`, `--help`), and the values it offers are those that the
# program takes when asked, so that they are always its own.

# What the program is asked about for an option's value: the band counts, the
# tolerances of IEC 60062 and its temperature coefficients.
declare -A _quorbel_value_candidates=(
  [--bands]="1 2 3 4 5 6 7 8 9"
  [--tolerance]="0.01 0.02 0.05 0.1 0.25 0.5 1 2 5 10 20"
  [--tempco]="1 5 10 15 20 25 50 100 250"
)

# Sets quorbel_calculation (the first word that is no option), quorbel_entries (the
# entries between it and the cursor), quorbel_settings (the options that take a value,
# with their values) and quorbel_ended (after "--"). bash splits --bands=4 into three
# words; either form takes its value.
_quorbel_read_words() {
  quorbel_calculation="" quorbel_entries=() quorbel_settings=() quorbel_ended=""
  local i word
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    case $word in
      '<' | '>' | '>>' | '2>' | '2>>' | '&>' | '<<<') ((i++)); continue ;;
    esac
    if [[ -z $quorbel_ended && $word == -- ]]; then
      quorbel_ended=1
    elif [[ -z $quorbel_ended && $word == -[a-zA-Z-]* ]]; then
      if grep -qxF -- "${word%%=*}" <<<"$quorbel_value_options"; then
        if [[ $word == *=* ]]; then
          quorbel_settings+=("$word")
        elif [[ ${COMP_WORDS[i + 1]} == = ]]; then
          quorbel_settings+=("$word=${COMP_WORDS[i + 2]}")
          ((i += 2))
        else
          quorbel_settings+=("$word=${COMP_WORDS[i + 1]}")
          ((i++))
        fi
      fi
    elif [[ -z $quorbel_calculation ]]; then
      quorbel_calculation=$word
    else
      quorbel_entries+=("$word")
    fi
  done
}

# The words of `$1` that the program takes after the command `${@:2}`.
_quorbel_taken() {
  local word
  for word in $1; do
    "$program" "${@:2}" "$word" >/dev/null 2>&1 </dev/null && echo "$word"
  done
}

# The values of option `$1` that the calculation takes beside the other settings given.
_quorbel_option_values() {
  local candidates=${_quorbel_value_candidates[$1]} setting others=()
  [[ -n $candidates && -n $quorbel_calculation ]] || return
  for setting in "${quorbel_settings[@]}"; do
    [[ ${setting%%=*} == "$1" ]] || others+=("$setting")
  done
  local -a command=("$quorbel_calculation" 100 "${others[@]}" "$1")
  _quorbel_taken "$candidates" "${command[@]}"
}

# A calculation's usage with each wrapped line joined back onto its own: a continuation
# is indented deeper than any line it continues.
_quorbel_usage() {
  "$program" "$1" --help 2>/dev/null | sed -e :a -e '$!N' -e 's/\n        */ /' -e ta -e 'P;D'
}

# The names the entry at `$2` of calculation `$1` takes, from its usage's entry lines.
_quorbel_choices() {
  _quorbel_usage "$1" |
    sed -n '/^entries:$/,$p' | sed -n "$(($2 + 2))p" | sed -n 's/.*, one of: //p'
}

_quorbel() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=""
  local program=${COMP_WORDS[0]}
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  case $prev in
    '<' | '>' | '>>' | '2>' | '2>>' | '&>' | '<<<')
      COMPREPLY=($(compgen -f -- "$cur"))
      return
      ;;
  esac
  local quorbel_value_options
  quorbel_value_options=$("$program" --help 2>/dev/null | grep -oE -- '--[a-z][a-z-]* [A-Z]+' | cut -d' ' -f1)
  local quorbel_calculation quorbel_entries quorbel_settings quorbel_ended
  _quorbel_read_words
  # The option whose value is under the cursor: "--bands 4", "--bands=4" as one word, or
  # split by bash at the sign.
  local option=""
  if [[ $prev == = ]] && ((COMP_CWORD > 1)); then
    option=${COMP_WORDS[COMP_CWORD - 2]}
  elif [[ $cur == --*=* ]]; then
    option=${cur%%=*} cur=${cur#*=}
  else
    option=$prev
  fi
  if [[ -n $option ]] && grep -qxF -- "$option" <<<"$quorbel_value_options"; then
    COMPREPLY=($(compgen -W "$(_quorbel_option_values "$option")" -- "$cur"))
    [[ $prev != = && ${COMP_WORDS[COMP_CWORD]} == --*=* ]] && COMPREPLY=("${COMPREPLY[@]/#/$option=}")
    return
  fi
  local calculations
  calculations=$("$program" list 2>/dev/null | cut -f1)
  local entry=${#quorbel_entries[@]}
  if [[ -z $quorbel_ended && $cur == -* ]]; then
    local options
    options=$({
      "$program" $quorbel_calculation --help 2>/dev/null | grep -oE -- '--[a-z][a-z-]*'
      echo --help
    } | awk '!seen[$0]++')
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
  elif [[ -z $quorbel_calculation ]]; then
    COMPREPLY=($(compgen -W "$calculations list explain" -- "$cur"))
  elif [[ $quorbel_calculation == list ]]; then
    COMPREPLY=()
  elif [[ $quorbel_calculation == explain ]]; then
    ((entry == 0)) && COMPREPLY=($(compgen -W "$calculations" -- "$cur"))
  elif ! grep -qxF -- "$quorbel_calculation" <<<"$calculations"; then
    COMPREPLY=($(compgen -f -- "$cur"))  # no calculation of ours: perhaps the screens' file
  else
    local usage choices count
    usage=$(_quorbel_usage "$quorbel_calculation")
    choices=$(_quorbel_choices "$quorbel_calculation" "$entry")
    count=$(sed -n '/^entries:$/,$p' <<<"$usage" | grep -c '^  ')
    if [[ -n $choices ]]; then
      COMPREPLY=($(compgen -W "$choices" -- "${cur,,}"))
      _quorbel_narrow_to_taken
    elif ((entry >= count)); then
      COMPREPLY=($(compgen -f -- "$cur"))
    fi
  fi
}

# A band after the first that may be left out (the fifth and sixth of ohms: tolerance
# and temperature coefficient, whatever the count) offers only the colours that the
# program takes after the bands before it; where it takes none, the bands before are
# wrong, and every colour stays. The first such band is a tolerance or a multiplier,
# and every colour is one of them.
_quorbel_narrow_to_taken() {
  local words required
  words=$(grep -m1 -oE '^usage: quorbel [^[]*' <<<"$usage" | wc -w)
  required=$((words - 3))  # "usage: quorbel NAME" and the entries that must be given
  ((entry > required)) || return
  local taken
  taken=$(_quorbel_taken "${COMPREPLY[*]}" "$quorbel_calculation" "${quorbel_entries[@]}")
  [[ -n $taken ]] && COMPREPLY=($taken)
}
complete -F _quorbel quorbel
