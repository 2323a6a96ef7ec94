# bash completion for quorbel. The calculations, options and colour names come from the
# program itself (`quorbel list`, `--help`), so that they are always its own.

# Sets quorbel_calculation (the first word that is no option), quorbel_entry (how many
# entries stand between it and the cursor) and quorbel_ended (after "--"). The options
# that take a value (--bands N in the program's help) take the word after them.
_quorbel_read_words() {
  quorbel_calculation="" quorbel_entry=0 quorbel_ended=""
  local i word
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    case $word in
      '<' | '>' | '>>' | '2>' | '2>>' | '&>' | '<<<') ((i++)); continue ;;
    esac
    if [[ -z $quorbel_ended && $word == -- ]]; then
      quorbel_ended=1
    elif [[ -z $quorbel_ended && $word == -[a-zA-Z-]* ]]; then
      grep -qxF -- "$word" <<<"$quorbel_value_options" && ((i++))
    elif [[ -z $quorbel_calculation ]]; then
      quorbel_calculation=$word
    else
      ((quorbel_entry++))
    fi
  done
}

# The names the entry at `$2` of calculation `$1` takes, from its usage's entry lines.
_quorbel_choices() {
  "$program" "$1" --help 2>/dev/null |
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
  quorbel_value_options=$("$program" --help 2>/dev/null | grep -oE -- '--[a-z]+ [A-Z]+' | cut -d' ' -f1)
  if [[ -n $prev ]] && grep -qxF -- "$prev" <<<"$quorbel_value_options"; then
    COMPREPLY=()  # the option's value
    return
  fi
  local quorbel_calculation quorbel_entry quorbel_ended
  _quorbel_read_words
  local calculations
  calculations=$("$program" list 2>/dev/null | cut -f1)
  if [[ -z $quorbel_ended && $cur == -* ]]; then
    local options
    options=$({
      "$program" $quorbel_calculation --help 2>/dev/null | grep -oE -- '--[a-z]+'
      echo --help
    } | awk '!seen[$0]++')
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
  elif [[ -z $quorbel_calculation ]]; then
    COMPREPLY=($(compgen -W "$calculations list explain" -- "$cur"))
  elif [[ $quorbel_calculation == list ]]; then
    COMPREPLY=()
  elif [[ $quorbel_calculation == explain ]]; then
    ((quorbel_entry == 0)) && COMPREPLY=($(compgen -W "$calculations" -- "$cur"))
  elif ! grep -qxF -- "$quorbel_calculation" <<<"$calculations"; then
    COMPREPLY=($(compgen -f -- "$cur"))  # no calculation of ours: perhaps the screens' file
  else
    local choices
    choices=$(_quorbel_choices "$quorbel_calculation" "$quorbel_entry")
    local count
    count=$("$program" "$quorbel_calculation" --help 2>/dev/null | sed -n '/^entries:$/,$p' |
      grep -c '^  ')
    if [[ -n $choices ]]; then
      COMPREPLY=($(compgen -W "$choices" -- "${cur,,}"))
    elif ((quorbel_entry >= count)); then
      COMPREPLY=($(compgen -f -- "$cur"))
    fi
  fi
}
complete -F _quorbel quorbel
