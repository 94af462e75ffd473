select 1;
select 'never closed helo
still insdie
